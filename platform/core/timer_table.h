// Window timers: one entry per (window, id), due on the backend's clock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/types.h"

namespace platform {

class TimerTable {
 public:
  struct Timer {
    HWND window;
    UINT_PTR id;
    std::uint64_t intervalMs;
    std::uint64_t dueMs;
    std::uint64_t armOrder;  // earlier arming first among equal due times
  };

  // Arms the timer; an armed id is restarted with the new interval.
  void Arm(HWND window, UINT_PTR id, UINT intervalMs, std::uint64_t nowMs);
  bool Kill(HWND window, UINT_PTR id);
  void KillAll(HWND window);
  // The earliest timer due at nowMs, if any.
  std::optional<Timer> FirstDue(std::uint64_t nowMs, HWND filter) const;
  // Re-arms a delivered timer: its next expiry is one interval after delivery.
  void Delivered(HWND window, UINT_PTR id, std::uint64_t nowMs);
  // Due time of the earliest timer, if any is armed.
  std::optional<std::uint64_t> NextDue() const;

 private:
  std::vector<Timer> m_timers;
  std::uint64_t m_nextOrder = 0;
};

}  // namespace platform
