// Where a test reaches into the POSIX file access (file_system_posix.cpp,
// settings_file_posix.cpp):
// - a call between the check of a document's path and its open, in which the test swaps
//   what the path names, so that the check of what was opened is seen to hold on its own;
// - a refusal of one step, as a full disk, a spent quota or a failing device refuses it,
//   so that what each failure leaves behind can be checked.
#pragma once

#include <string>

namespace platform {

using BetweenCheckAndOpen = void (*)(const std::string& path);
// Null (the default) calls nothing.
void SetBetweenCheckAndOpen(BetweenCheckAndOpen call);

// The steps that can be refused: opening a document's file, and the four steps of
// replacing the settings file (writing its temporary file, syncing that file, renaming it
// over the settings file, syncing the folder).
enum class FileStep { OpenDocument, WriteTemporary, SyncTemporary, Rename, SyncFolder };
// Asked before each step: 0 lets the step run, an errno value makes it fail with that
// error without running.
using FileStepRefusal = int (*)(FileStep step);
// Null (the default) refuses nothing.
void SetFileStepRefusal(FileStepRefusal refusal);
// What the refusal set answers for the step (0 without one); the file access asks it.
int RefusalOf(FileStep step);

}  // namespace platform
