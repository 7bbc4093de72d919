/*
 * Simulates the windowing backend in memory on a virtual clock, so input, modal windows and GL
 * calls run without a display and in a repeatable order. Queue calls place reports in one list
 * sorted by due time; Wait advances the clock instead of sleeping, and DispatchInput hands over a
 * single due report. Modal calls take a scripted or default answer, put it in that same list and
 * run the caller's loop until it arrives. Window state lives in records that outlast destruction,
 * so a late use can be detected, while public lists and counters keep what was requested.
 */
#include "platform/fake/fake_backend.h"

#include <algorithm>

namespace platform::fake {

std::uint64_t FakeBackend::QueueAt(std::uint64_t dueMs, Report report) {
  const std::uint64_t order = m_nextOrder++;
  PendingInput item{dueMs, order, std::move(report)};
  // upper_bound keeps the list sorted by due time and puts ties last, so equal times run in
  // queueing order. With 10, 20, 20 queued, a new 20 goes to the end and a 15 lands after the 10.
  auto position = std::upper_bound(m_input.begin(), m_input.end(), item,
                                   [](const PendingInput& a, const PendingInput& b) {
                                     return a.dueMs < b.dueMs;
                                   });
  m_input.insert(position, std::move(item));
  return order;
}

void FakeBackend::Unqueue(std::uint64_t order) {
  // Does nothing when the report has already been dispatched.
  std::erase_if(m_input, [&](const PendingInput& item) { return item.order == order; });
}

void FakeBackend::QueueInput(Report report, std::uint64_t delayMs) {
  // The delay counts from the clock at the time of this call, not from the previously queued
  // report: delays of 50 and then 10 queued at time 0 are delivered in reverse order.
  QueueAt(m_now + delayMs, std::move(report));
}

void FakeBackend::QueueResize(NativeHandle window, int cx, int cy, std::uint64_t delayMs) {
  QueueInput([this, window, cx, cy](BackendEvents& events) {
    // The record changes on delivery, not on queueing, so GetClientSize agrees with the Resized
    // report. A window destroyed in the meantime makes Living throw here.
    NativeRecord& record = Living(window);
    record.cx = cx;
    record.cy = cy;
    events.Resized(window, cx, cy);
  }, delayMs);
}

void FakeBackend::QueueDamage(NativeHandle window, std::uint64_t delayMs) {
  QueueInput([window](BackendEvents& events) { events.Damaged(window); }, delayMs);
}

void FakeBackend::QueueFrameDue(NativeHandle window, std::uint64_t delayMs) {
  QueueInput([window](BackendEvents& events) { events.FrameDue(window); }, delayMs);
}

void FakeBackend::QueueClose(NativeHandle frame, std::uint64_t delayMs) {
  QueueInput([frame](BackendEvents& events) { events.CloseRequested(frame); }, delayMs);
}

void FakeBackend::QueueCommand(NativeHandle frame, UINT id, std::uint64_t delayMs) {
  QueueInput([frame, id](BackendEvents& events) { events.Command(frame, id); }, delayMs);
}

void FakeBackend::QueuePopupOpening(NativeHandle frame, int popupIndex, std::uint64_t delayMs) {
  QueueInput([frame, popupIndex](BackendEvents& events) { events.MenuPopupOpening(frame, popupIndex); },
             delayMs);
}

void FakeBackend::QueueHighlight(NativeHandle frame, UINT id, std::uint64_t delayMs) {
  QueueInput([frame, id](BackendEvents& events) { events.MenuItemSelected(frame, id); }, delayMs);
}

void FakeBackend::ScriptMessageBoxAnswer(int answer, std::uint64_t delayMs,
                                         std::function<void()> whileOpen) {
  // Answers are used up in the order scripted, one per message box.
  m_messageBoxAnswers.push_back({answer, std::nullopt, delayMs, std::move(whileOpen)});
}

void FakeBackend::ScriptDialogAnswer(int answer, std::uint64_t delayMs,
                                     std::function<void()> whileOpen) {
  m_dialogAnswers.push_back({answer, std::nullopt, delayMs, std::move(whileOpen)});
}

void FakeBackend::ScriptFileDialogAnswer(std::optional<std::string> path, std::uint64_t delayMs) {
  // File dialogs read only the path; nullopt stands for a cancelled dialog.
  m_fileDialogAnswers.push_back({0, std::move(path), delayMs, {}});
}

NativeHandle FakeBackend::Find(NativeKind kind) const {
  // Handles only grow, so walking backwards finds the newest living window of the kind.
  for (auto it = m_natives.rbegin(); it != m_natives.rend(); ++it) {
    if (it->second.alive && it->second.desc.kind == kind) return it->first;
  }
  return 0;
}

MenuItemRecord FakeBackend::MenuItem(NativeHandle frame, UINT id) const {
  auto found = m_menuItems.find({frame, id});
  // An item never set yields a default record; HasMenuItemState tells that case apart.
  return found == m_menuItems.end() ? MenuItemRecord{} : found->second;
}

bool FakeBackend::HasMenuItemState(NativeHandle frame, UINT id) const {
  return m_menuItems.count({frame, id}) > 0;
}

NativeRecord& FakeBackend::Living(NativeHandle handle) {
  // An unknown handle throws from at(), and a destroyed one is caught by the alive flag because
  // its record stays in the map.
  NativeRecord& record = m_natives.at(handle);
  if (!record.alive) throw std::logic_error("use of a destroyed native window");
  return record;
}

// --- event loop ------------------------------------------------------------------------

bool FakeBackend::HasPendingInput() { return !m_input.empty() && m_input.front().dueMs <= m_now; }

void FakeBackend::DispatchInput() {
  if (!HasPendingInput()) return;
  // The report is moved out and popped before it runs, since it may queue input or start a nested
  // modal loop that changes the list. With no event sink attached it is dropped.
  Report report = std::move(m_input.front().report);
  m_input.pop_front();
  if (m_events) report(*m_events);
}

// Sleeping is moving the clock: to the next scripted report or to the end of the timeout.
void FakeBackend::Wait(int timeoutMs) {
  waits.push_back(timeoutMs);
  if (!HasPendingInput()) {
    // A negative timeout waits without limit. With nothing queued no report could ever end that
    // wait, so it throws instead of hanging.
    if (timeoutMs < 0 && m_input.empty()) throw WouldBlockForever();
    // The earlier of timeout and next report wins. At time 100 with a timeout of 50, a report due
    // at 120 moves the clock to 120, while one due at 200 leaves it at 150 and nothing is
    // dispatched.
    std::uint64_t until = timeoutMs < 0 ? m_input.front().dueMs : m_now + timeoutMs;
    if (!m_input.empty()) until = std::min(until, m_input.front().dueMs);
    m_now = std::max(m_now, until);
  }
  DispatchInput();
}

// --- windows ---------------------------------------------------------------------------

NativeHandle FakeBackend::CreateNativeWindow(const NativeWindowDesc& desc) {
  // GL contexts draw from the same counter, so a window and a context never share a handle.
  const NativeHandle handle = m_nextHandle++;
  NativeRecord record;
  record.desc = desc;
  record.title = desc.title;
  if (desc.kind == NativeKind::Frame) {
    // Each dimension falls back on its own: a default width with height 300 gives 640 by 300.
    record.cx = desc.width == kDefaultPosition ? 640 : desc.width;
    record.cy = desc.height == kDefaultPosition ? 480 : desc.height;
  } else if (desc.kind == NativeKind::Pane && m_natives.count(desc.parent) != 0) {
    // A pane fills its frame's client area, as the toolkits lay it out.
    record.cx = m_natives.at(desc.parent).cx;
    // The size is copied once; a later QueueResize on the frame does not change its panes.
    record.cy = m_natives.at(desc.parent).cy;
  }
  m_natives.emplace(handle, std::move(record));
  return handle;
}

void FakeBackend::DestroyNativeWindow(NativeHandle window) {
  // Destroying twice throws. Only this window is marked, so native children must be destroyed by
  // their own calls.
  Living(window).alive = false;
  std::erase_if(m_menuItems, [&](const auto& entry) { return entry.first.first == window; });
}

void FakeBackend::ShowNativeWindow(NativeHandle window, bool show) { Living(window).visible = show; }

void FakeBackend::SetWindowTitle(NativeHandle window, const std::string& title) {
  Living(window).title = title;
}

void FakeBackend::GetClientSize(NativeHandle window, int& cx, int& cy) {
  const NativeRecord& record = Living(window);
  cx = record.cx;
  cy = record.cy;
}

// Like a frame clock, requests made before the next frame are answered by that one frame.
void FakeBackend::RequestFrame(NativeHandle window) {
  Living(window);
  // Every request is logged, including those merged into a frame already scheduled.
  frameRequests.push_back(window);
  // Without an interval no frame comes by itself, and QueueFrameDue must supply it. With an
  // interval of 16, requests at 0 and 5 share one FrameDue at 16.
  if (!m_frameInterval || !m_framesScheduled.insert(window).second) return;
  QueueInput([this, window](BackendEvents& events) {
    // Erased before the report, so a request made while handling this frame schedules the next
    // one.
    m_framesScheduled.erase(window);
    events.FrameDue(window);
  }, *m_frameInterval);
}

// --- menus and bars --------------------------------------------------------------------

void FakeBackend::SetMenuItemState(NativeHandle frame, CommandId id, bool enabled, bool checked) {
  Living(frame);
  m_menuItems[{frame, id}] = MenuItemRecord{enabled, checked ? 1 : 0};
}

void FakeBackend::SetStatusPanes(NativeHandle bar, const std::vector<StatusPane>& panes) {
  Living(bar).panes = panes;
}

void FakeBackend::SetStatusPaneText(NativeHandle bar, int index, const std::string& text) {
  // at() throws for an index outside the panes last given to SetStatusPanes.
  Living(bar).panes.at(static_cast<std::size_t>(index)).text = text;
}

void FakeBackend::SetAccessibleDescription(NativeHandle window, const std::string& description) {
  Living(window).description = description;
}

void FakeBackend::SetStatusPaneName(NativeHandle bar, int index, const std::string& name) {
  NativeRecord& record = Living(bar);
  const auto at = static_cast<std::size_t>(index);
  // Names are kept apart from the panes and grow on demand: naming index 2 first creates three
  // entries, two of them empty. Replacing the panes leaves the names in place.
  if (record.paneNames.size() <= at) record.paneNames.resize(at + 1);
  record.paneNames[at] = name;
}

// --- modal UI --------------------------------------------------------------------------

bool FakeBackend::RunModal(const ModalAnswer& answer, const ModalLoop& loop) {
  bool answered = false;
  // The queued report refers to a local of this call, so it must be gone from the list before the
  // function returns.
  const std::uint64_t order = QueueAt(m_now + answer.delayMs, [&answered](BackendEvents&) {
    answered = true;
  });
  // The answer is already queued, so input added here with the same due time comes after it. To
  // arrive while the window is open it needs a shorter delay: 5 against an answer delay of 10.
  if (answer.whileOpen) answer.whileOpen();
  loop(answered);
  if (!answered) Unqueue(order);  // the loop ended early: the window closes unanswered
  return answered;
}

int FakeBackend::RunMessageBox(NativeHandle owner, const std::string& text,
                               const std::string& caption, UINT type, const ModalLoop& loop) {
  messageBoxes.push_back({owner, text, caption, type});
  // The low four bits select the buttons and higher bits carry icons and other flags, so 0x24
  // still counts as MB_YESNO, which is 4.
  const bool yesNo = (type & 0x0F) == MB_YESNO;
  ModalAnswer answer{yesNo ? IDNO : IDOK, std::nullopt, 0, {}};
  if (!m_messageBoxAnswers.empty()) {
    answer = std::move(m_messageBoxAnswers.front());
    m_messageBoxAnswers.pop_front();
  }
  // A box closed unanswered ignores the scripted answer and returns the unscripted default.
  if (!RunModal(answer, loop)) return yesNo ? IDNO : IDOK;
  return answer.answer;
}

int FakeBackend::RunDialog(NativeHandle owner, const DialogResource& dialog, const ModalLoop& loop) {
  dialogs.push_back({owner, dialog.id});
  ModalAnswer answer{IDOK, std::nullopt, 0, {}};
  if (!m_dialogAnswers.empty()) {
    answer = std::move(m_dialogAnswers.front());
    m_dialogAnswers.pop_front();
  }
  // An unscripted dialog answers IDOK, but one whose loop ends early reports IDCANCEL.
  if (!RunModal(answer, loop)) return IDCANCEL;
  return answer.answer;
}

std::optional<std::string> FakeBackend::RunFileDialog(NativeHandle owner, FileDialogKind kind,
                                                      const std::string& title,
                                                      const std::string& allFilesFilterName,
                                                      const std::string& folder,
                                                      const std::string& fileName,
                                                      const ModalLoop& loop) {
  fileDialogs.push_back({owner, kind, title, allFilesFilterName, folder, fileName});
  ModalAnswer answer{0, std::nullopt, 0, {}};
  if (!m_fileDialogAnswers.empty()) {
    answer = std::move(m_fileDialogAnswers.front());
    m_fileDialogAnswers.pop_front();
  }
  // An early end, a scripted cancel and a missing script all give nullopt, so the caller cannot
  // tell them apart.
  if (!RunModal(answer, loop)) return std::nullopt;
  return answer.path;
}

// --- OpenGL ----------------------------------------------------------------------------

int FakeBackend::ChoosePixelFormat(NativeHandle window, const PixelFormatRequest&) {
  Living(window);
  // 0 reports failure; otherwise format 1 is the sole choice, whatever was requested.
  return m_refused.contains(GLStep::ChoosePixelFormat) ? 0 : 1;
}

bool FakeBackend::SetPixelFormat(NativeHandle window, int format) {
  NativeRecord& record = Living(window);
  // A window's pixel format can be set only once; a second attempt fails even with the same value.
  if (record.pixelFormat != 0 || m_refused.contains(GLStep::SetPixelFormat)) return false;
  record.pixelFormat = format;
  return true;
}

NativeHandle FakeBackend::CreateGLContext(NativeHandle window) {
  // A context needs SetPixelFormat to have succeeded on this window first.
  if (Living(window).pixelFormat == 0 || m_refused.contains(GLStep::CreateGLContext)) return 0;
  ++liveContexts;
  return m_nextHandle++;
}

bool FakeBackend::MakeCurrent(NativeHandle window, NativeHandle context) {
  // Neither handle is checked, so passing zeros records that nothing is current.
  currentSurface = window;
  currentContext = context;
  return true;
}

bool FakeBackend::DeleteGLContext(NativeHandle context) {
  // Deleting the current context clears the surface too, so the pair never names a deleted
  // context.
  if (currentContext == context) currentContext = currentSurface = 0;
  --liveContexts;
  return true;
}

bool FakeBackend::SwapBuffers(NativeHandle window) {
  Living(window);
  ++swapCount;
  return true;
}

}  // namespace platform::fake
