/*
 * Each flush or swap appends a fence to the current list; a swap then deletes the previous list
 * and makes the current one previous. All functions share this state through one function-local
 * static, and nothing is kept until StartKeepingSyncs sets the flag.
 */
#include "view/kept_syncs.h"

#include <cstring>
#include <vector>

#include "view/arb_entry_points.h"
#include "view/gl_extensions.h"

namespace {

// The syncs of the frame being drawn, and those of the frame before the last swap.
struct KeptSyncs {
  bool keeping = false;
  std::vector<GLsync> current;
  std::vector<GLsync> previous;
};

KeptSyncs& Kept() {
  static KeptSyncs kept;
  return kept;
}

bool RunsOnLlvmpipe() {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return renderer != nullptr && std::strncmp(renderer, "llvmpipe", 8) == 0;
}

void KeepSync() { Kept().current.push_back(arb::glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)); }

void DeleteAll(std::vector<GLsync>& syncs) {
  for (GLsync sync : syncs) arb::glDeleteSync(sync);
  syncs.clear();
}

}  // namespace

bool StartKeepingSyncs() {
  Kept().keeping = RunsOnLlvmpipe() && LoadSyncObjects();
  return Kept().keeping;
}

void FlushKeepingSync() {
  glFlush();
  if (Kept().keeping) KeepSync();
}

void KeepSyncAfterSwap() {
  KeptSyncs& kept = Kept();
  if (!kept.keeping) return;
  KeepSync();
  DeleteAll(kept.previous);
  // DeleteAll has just emptied previous, so exchanging the vectors also gives the next frame an
  // empty current list.
  kept.previous.swap(kept.current);
}

void DeleteKeptSyncs() {
  KeptSyncs& kept = Kept();
  DeleteAll(kept.current);
  DeleteAll(kept.previous);
  kept.keeping = false;
}
