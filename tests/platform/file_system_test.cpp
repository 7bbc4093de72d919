// Opening a document's file when the path is swapped between the check of the path and the
// open: what was opened is checked again, so nothing but a regular file is ever used.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/core/file_system.h"
#include "platform/core/file_system_posix_seam.h"

namespace {

namespace fs = std::filesystem;
using platform::FileAccess;

enum class Swap { Fifo, FifoWithReader, Folder, DeviceLink };

Swap g_swap;
int g_reader = -1;

// Replaces the regular file at `path` by what the case names.
void SwapPath(const std::string& path) {
  fs::remove(path);
  switch (g_swap) {
    case Swap::Fifo: ::mkfifo(path.c_str(), 0600); break;
    case Swap::FifoWithReader:
      ::mkfifo(path.c_str(), 0600);
      g_reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);  // so that a writer may open it
      break;
    case Swap::Folder: fs::create_directory(path); break;
    case Swap::DeviceLink: fs::create_symlink("/dev/null", path); break;
  }
}

class FileSwapTest : public testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/vantorel-file-swap-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    m_folder = folder;
    platform::SetBetweenCheckAndOpen(SwapPath);
  }
  void TearDown() override {
    platform::SetBetweenCheckAndOpen(nullptr);
    if (g_reader >= 0) ::close(g_reader);
    g_reader = -1;
    fs::remove_all(m_folder);
  }
  fs::path m_folder;
};

TEST_F(FileSwapTest, WhatIsSwappedInAfterTheCheckIsRefusedWithoutWaiting) {
  const struct {
    const char* what;
    FileAccess access;
    Swap swap;
    int error;
  } cases[] = {
      {"a FIFO, read", FileAccess::Read, Swap::Fifo, EINVAL},
      {"a FIFO, read and written", FileAccess::ReadWrite, Swap::Fifo, EINVAL},
      {"a FIFO with a reader, saved", FileAccess::CreateOrTruncate, Swap::FifoWithReader, EINVAL},
      {"a folder, read", FileAccess::Read, Swap::Folder, EISDIR},
      {"a link to a device, read", FileAccess::Read, Swap::DeviceLink, EINVAL},
      {"a link to a device, saved", FileAccess::CreateOrTruncate, Swap::DeviceLink, EINVAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (m_folder / "doc.van").string();
    fs::remove_all(path);
    std::FILE* regular = std::fopen(path.c_str(), "wb");
    ASSERT_NE(regular, nullptr);
    std::fclose(regular);
    g_swap = c.swap;
    int error = 0;
    std::FILE* file = platform::OpenRegularFile(path, c.access, error);
    EXPECT_EQ(file, nullptr);
    if (file) std::fclose(file);
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
