// An in-memory backend for tests: native objects are records, time is a clock the test
// moves, and input is a script of reports that the backend makes through BackendEvents
// when it is dispatched (one per DispatchInput, or from Wait once due), exactly as the
// real backend reports what the toolkit tells it. Modal UI answers from a script while
// the core's modal loop runs, so paints and timers keep flowing inside it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/seam/backend.h"
#include "platform/types.h"

namespace platform::fake {

struct NativeRecord {
  NativeWindowDesc desc;
  bool alive = true;
  bool visible = false;
  std::string title;        // a Frame's title, a Pane's accessible name
  std::string description;  // a Pane's accessible description
  int cx = 0;
  int cy = 0;
  int pixelFormat = 0;
  std::vector<StatusPane> panes;  // StatusBar only
  std::vector<std::string> paneNames;  // StatusBar only: accessible names by pane index
};

struct MenuItemRecord {
  bool enabled = true;
  int check = 0;
};

struct MessageBoxCall {
  NativeHandle owner;
  std::string text;
  std::string caption;
  UINT type;
};

struct DialogCall {
  NativeHandle owner;
  UINT templateId;
};

// The OpenGL steps of a view's creation that a test can make the backend refuse.
enum class GLStep { ChoosePixelFormat, SetPixelFormat, CreateGLContext };

struct FileDialogCall {
  NativeHandle owner;
  FileDialogKind kind;
  std::string title;
  std::string filterName;
  std::string folder;    // where the dialog starts
  std::string fileName;  // proposed in the name field
};

// Thrown by Wait(-1) when nothing is scripted: the program would block for ever.
struct WouldBlockForever : std::logic_error {
  WouldBlockForever() : std::logic_error("Wait(-1) with no input scripted") {}
};

class FakeBackend : public Backend {
 public:
  using Report = std::function<void(BackendEvents&)>;

  // --- script ----------------------------------------------------------------------------
  // Moves the clock forward without dispatching anything.
  void AdvanceClock(std::uint64_t ms) { m_now += ms; }
  // A report that becomes pending `delayMs` after now.
  void QueueInput(Report report, std::uint64_t delayMs = 0);
  void QueueResize(NativeHandle window, int cx, int cy, std::uint64_t delayMs = 0);
  void QueueDamage(NativeHandle window, std::uint64_t delayMs = 0);
  void QueueFrameDue(NativeHandle window, std::uint64_t delayMs = 0);
  void QueueClose(NativeHandle frame, std::uint64_t delayMs = 0);
  void QueueCommand(NativeHandle frame, UINT id, std::uint64_t delayMs = 0);
  void QueuePopupOpening(NativeHandle frame, int popupIndex, std::uint64_t delayMs = 0);
  void QueueHighlight(NativeHandle frame, UINT id, std::uint64_t delayMs = 0);
  // Makes a report at once, outside the core's loop, as a backend does from inside the
  // system's own modal loop (SystemLoopIdle).
  void ReportNow(const Report& report) {
    if (m_events) report(*m_events);
  }
  // Answer RequestFrame with FrameDue after `ms` (requests before that frame share it);
  // nullopt: the test answers.
  void SetFrameInterval(std::optional<std::uint64_t> ms) { m_frameInterval = ms; }
  void SetKeyboardLocks(KeyboardLocks locks) { m_locks = locks; }
  // The answers of the next modal operations, in order; each arrives `delayMs` after the
  // operation starts. `whileOpen` runs when the modal window opens. Unscripted message
  // boxes answer IDOK (IDNO for MB_YESNO), dialogs IDOK, file dialogs cancel, at once.
  void ScriptMessageBoxAnswer(int answer, std::uint64_t delayMs = 0,
                              std::function<void()> whileOpen = {});
  void ScriptDialogAnswer(int answer, std::uint64_t delayMs = 0,
                          std::function<void()> whileOpen = {});
  void ScriptFileDialogAnswer(std::optional<std::string> path, std::uint64_t delayMs = 0);
  // From now on `step` fails (no format, format not set, no context), as on a display
  // without a usable OpenGL set-up.
  void Refuse(GLStep step) { m_refused.insert(step); }
  // What wglGetProcAddress's default lookup answers.
  void SetProcAddress(void* address) { m_procAddress = address; }

  // --- what happened ---------------------------------------------------------------------
  const NativeRecord& Native(NativeHandle handle) const { return m_natives.at(handle); }
  // The most recently created living native object of that kind, or 0.
  NativeHandle Find(NativeKind kind) const;
  MenuItemRecord MenuItem(NativeHandle frame, UINT id) const;
  bool HasMenuItemState(NativeHandle frame, UINT id) const;

  std::vector<MessageBoxCall> messageBoxes;
  std::vector<DialogCall> dialogs;
  std::vector<FileDialogCall> fileDialogs;
  std::vector<NativeHandle> frameRequests;  // RequestFrame calls, in order
  std::vector<int> waits;                   // timeouts passed to Wait
  int swapCount = 0;
  NativeHandle currentContext = 0;
  NativeHandle currentSurface = 0;
  int liveContexts = 0;

  // --- Backend -----------------------------------------------------------------------------
  void SetEvents(BackendEvents* events) override { m_events = events; }
  bool HasPendingInput() override;
  void DispatchInput() override;
  void Wait(int timeoutMs) override;
  std::uint64_t NowMs() override { return m_now; }

  NativeHandle CreateNativeWindow(const NativeWindowDesc& desc) override;
  void DestroyNativeWindow(NativeHandle window) override;
  void ShowNativeWindow(NativeHandle window, bool show) override;
  void SetWindowTitle(NativeHandle window, const std::string& title) override;
  void GetClientSize(NativeHandle window, int& cx, int& cy) override;
  void RequestFrame(NativeHandle window) override;

  void SetMenuItemState(NativeHandle frame, CommandId id, bool enabled, bool checked) override;
  void SetStatusPanes(NativeHandle bar, const std::vector<StatusPane>& panes) override;
  void SetStatusPaneText(NativeHandle bar, int index, const std::string& text) override;
  void SetAccessibleDescription(NativeHandle window, const std::string& description) override;
  void SetStatusPaneName(NativeHandle bar, int index, const std::string& name) override;
  KeyboardLocks GetKeyboardLocks() override { return m_locks; }

  int RunMessageBox(NativeHandle owner, const std::string& text, const std::string& caption,
                    UINT type, const ModalLoop& loop) override;
  int RunDialog(NativeHandle owner, const DialogResource& dialog,
                const ModalLoop& loop) override;
  std::optional<std::string> RunFileDialog(NativeHandle owner, FileDialogKind kind,
                                           const std::string& title,
                                           const std::string& allFilesFilterName,
                                           const std::string& folder,
                                           const std::string& fileName,
                                           const ModalLoop& loop) override;

  int ChoosePixelFormat(NativeHandle window, const PixelFormatRequest& request) override;
  bool SetPixelFormat(NativeHandle window, int format) override;
  NativeHandle CreateGLContext(NativeHandle window) override;
  bool MakeCurrent(NativeHandle window, NativeHandle context) override;
  bool DeleteGLContext(NativeHandle context) override;
  bool SwapBuffers(NativeHandle window) override;
  void* GetProcAddress(const char*) override { return m_procAddress; }

 private:
  struct PendingInput {
    std::uint64_t dueMs;
    std::uint64_t order;
    Report report;
  };
  struct ModalAnswer {
    int answer;
    std::optional<std::string> path;
    std::uint64_t delayMs;
    std::function<void()> whileOpen;
  };
  std::uint64_t QueueAt(std::uint64_t dueMs, Report report);
  void Unqueue(std::uint64_t order);
  // Runs `loop` until the answer scheduled after `delayMs` arrives; false when the loop
  // ended early (quit request).
  bool RunModal(const ModalAnswer& answer, const ModalLoop& loop);
  NativeRecord& Living(NativeHandle handle);

  BackendEvents* m_events = nullptr;
  std::uint64_t m_now = 1000;
  std::uint64_t m_nextOrder = 0;
  std::deque<PendingInput> m_input;
  std::optional<std::uint64_t> m_frameInterval;
  KeyboardLocks m_locks;
  void* m_procAddress = nullptr;
  std::set<GLStep> m_refused;
  NativeHandle m_nextHandle = 1;
  std::map<NativeHandle, NativeRecord> m_natives;
  std::map<std::pair<NativeHandle, UINT>, MenuItemRecord> m_menuItems;
  std::set<NativeHandle> m_framesScheduled;
  std::deque<ModalAnswer> m_messageBoxAnswers;
  std::deque<ModalAnswer> m_dialogAnswers;
  std::deque<ModalAnswer> m_fileDialogAnswers;
};

}  // namespace platform::fake
