// Fence syncs the view keeps after its flushes and swaps, on Mesa's llvmpipe only.
//
// llvmpipe (Mesa 22.3) frees a scene's fence when the drawing thread, at a later flush,
// polls its count without the lock and sees it complete, while the last rasterizer thread
// may still hold the fence's mutex between its broadcast and its unlock: the unlock then
// writes into freed memory. A sync holds a reference to that fence, so the drawing thread
// never drops the last one; deleting the syncs one swap later (the swap waits for the
// frame's last scene, and every rasterizer thread leaves each scene through a barrier)
// lets them go when no thread can still be inside. A test preload that widens the window
// and reports every destroy of a held mutex (tests/reliability/fence_race_check.sh) shows
// races in every run without the syncs and none with them.
//
// One context at a time (the view's); every call needs it current.
#pragma once

// Starts keeping syncs when the current context runs on llvmpipe and has sync objects;
// otherwise the calls below only flush or do nothing. True when it keeps them.
bool StartKeepingSyncs();

// glFlush, then a sync kept until the swap after next.
void FlushKeepingSync();

// After a buffer swap: keeps a sync for it and deletes those kept before the previous swap.
void KeepSyncAfterSwap();

// Deletes every kept sync and stops keeping; call before the context is deleted.
void DeleteKeptSyncs();
