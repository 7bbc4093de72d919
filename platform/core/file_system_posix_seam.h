// Where a test reaches into OpenRegularFile on POSIX: a call between the check of the path
// and its open, in which the test swaps what the path names, so that the check of what was
// opened is seen to hold on its own.
#pragma once

#include <string>

namespace platform {

using BetweenCheckAndOpen = void (*)(const std::string& path);
// Null (the default) calls nothing.
void SetBetweenCheckAndOpen(BetweenCheckAndOpen call);

}  // namespace platform
