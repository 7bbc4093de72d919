// The window system behind the framework: the backend it drives and the nested modal loop.
#pragma once

#include "platform/seam/backend.h"
#include "platform/types.h"

namespace platform {

// Connects the window system to a backend and subscribes to its reports. Windows, timers
// and queued messages of an earlier backend must be gone. Null detaches.
void AttachBackend(Backend* backend);
// The attached backend; aborts when none is attached (a programming error).
Backend& CurrentBackend();

// Dispatches messages until `done` turns true. When it meets the quit request it leaves
// the request pending and returns early, so the modal operation can end.
void RunModalLoop(const bool& done);
// The loop above as the backend's modal operations take it.
ModalLoop MakeModalLoop();
// Dispatches what is due among paints and timers, in the queue's order (a due paint
// first; a timer only while no shown window waits for its paint), until nothing is due or
// a few have gone: posted messages, the quit request and input stay where they are. For
// the time the window system runs a modal loop of its own (BackendEvents::SystemLoopIdle).
void DispatchDuePaintsAndTimers();

// Milliseconds of the backend's clock.
std::uint64_t NowMs();

}  // namespace platform
