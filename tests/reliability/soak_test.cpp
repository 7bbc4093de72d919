// Many thousands of frames through the program's real drawing path (its classes on the
// fake backend, OpenGL on the real driver, frames paced by the fake clock at 60 a
// second): neither the live heap nor the resident memory may grow once warmed up.
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tests/program/program_fixture.h"

namespace {

using Probe = VantorelViewProbe;

constexpr int kWarmUpFrames = 500;
constexpr int kSoakFrames = 10000;
constexpr int kFramesPerChunk = 100;

// VmRSS of this process in KiB.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Bytes handed out by malloc and not freed yet, over all arenas and mmapped blocks.
long long LiveHeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long long>(info.uordblks) + static_cast<long long>(info.hblkhd);
}

class SoakTest : public ProgramTest {
 protected:
  // Runs until the view has drawn `frames` more frames. The fake backend's own records
  // of what happened are emptied every chunk (keeping their capacity), so only the
  // program and the driver can make memory grow.
  void RunFrames(int frames) {
    const int target = Probe::Frame(*View()) + frames;
    while (Probe::Frame(*View()) < target) {
      const int before = Probe::Frame(*View());
      RunFor(16 * kFramesPerChunk);
      ASSERT_GT(Probe::Frame(*View()), before) << "the animation stopped";
      m_backend->glLog.clear();
      m_backend->frameRequests.clear();
      m_backend->waits.clear();
    }
  }
};

TEST_F(SoakTest, TenThousandFramesLeaveTheHeapAndResidentMemoryWhereTheyWere) {
  ASSERT_TRUE(Start());
  ASSERT_NO_FATAL_FAILURE(RunFrames(kWarmUpFrames));
  malloc_trim(0);
  const long residentBefore = ResidentKb();
  const long long heapBefore = LiveHeapBytes();
  const int swapsBefore = m_backend->swapCount;

  ASSERT_NO_FATAL_FAILURE(RunFrames(kSoakFrames));
  malloc_trim(0);
  const long residentAfter = ResidentKb();
  const long long heapAfter = LiveHeapBytes();
  const int swaps = m_backend->swapCount - swapsBefore;
  std::printf("frames drawn: %d; live heap %lld -> %lld bytes; VmRSS %ld -> %ld KiB\n", swaps,
              heapBefore, heapAfter, residentBefore, residentAfter);

  // Every frame was painted and swapped.
  EXPECT_GE(swaps, kSoakFrames);
  // Any allocation kept per frame costs at least 32 bytes (glibc's smallest chunk), so
  // 10,000 frames would leave 320 KiB; 64 KiB allows for allocator bookkeeping and
  // one-time lazy caches.
  EXPECT_LT(heapAfter - heapBefore, 64 * 1024);
  // Resident memory also covers the driver's mappings (buffers, JIT code). 2 MiB allows
  // for pages touched for the first time after the warm-up (stacks, allocator slack);
  // a leak of one 256-byte buffer per frame would exceed it.
  EXPECT_LT(residentAfter - residentBefore, 2 * 1024);
}

}  // namespace
