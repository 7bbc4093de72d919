/*
 * Keeps the armed timers in an unsorted list and finds the earliest by scanning it. The clock is
 * passed in by the caller. FirstDue only reports a timer; it stays due until Delivered moves it on
 * or it is killed.
 */
#include "platform/core/timer_table.h"

namespace platform {

void TimerTable::Arm(HWND window, UINT_PTR id, UINT intervalMs, std::uint64_t nowMs) {
  // An interval of 0 still means "as soon as possible", not "always due".
  const std::uint64_t interval = std::max<UINT>(intervalMs, 1);
  // Keeps one entry per window and id; the restarted timer also gets a new place among equal due
  // times.
  Kill(window, id);
  m_timers.push_back({window, id, interval, nowMs + interval, m_nextOrder++});
}

bool TimerTable::Kill(HWND window, UINT_PTR id) {
  return std::erase_if(m_timers, [&](const Timer& t) { return t.window == window && t.id == id; }) > 0;
}

void TimerTable::KillAll(HWND window) {
  std::erase_if(m_timers, [&](const Timer& t) { return t.window == window; });
}

std::optional<TimerTable::Timer> TimerTable::FirstDue(std::uint64_t nowMs, HWND filter) const {
  const Timer* first = nullptr;
  for (const Timer& t : m_timers) {
    if (t.dueMs > nowMs || (filter && t.window != filter)) continue;
    if (!first || t.dueMs < first->dueMs ||
        (t.dueMs == first->dueMs && t.armOrder < first->armOrder)) {
      first = &t;
    }
  }
  if (!first) return std::nullopt;
  return *first;
}

void TimerTable::Delivered(HWND window, UINT_PTR id, std::uint64_t nowMs) {
  for (Timer& t : m_timers) {
    // Counted from delivery, so missed ticks don't pile up: interval 100, due 1000, delivered
    // 1250, next 1350.
    if (t.window == window && t.id == id) t.dueMs = nowMs + t.intervalMs;
  }
}

std::optional<std::uint64_t> TimerTable::NextDue() const {
  std::optional<std::uint64_t> next;
  for (const Timer& t : m_timers) {
    if (!next || t.dueMs < *next) next = t.dueMs;
  }
  return next;
}

}  // namespace platform
