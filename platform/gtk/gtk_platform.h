// Internal state of the GTK 3 backend (on X11 with GLX, on Wayland with EGL): the records
// behind native handles and the GtkBackend class. Only platform/gtk and its tests include
// this header.
//
// Each concern lives in its own file, named after what it wraps:
//   gtk_backend.cpp      init, shutdown, the handle registry
//   gtk_event_loop.cpp   pending test, one dispatch, bounded wait, clock
//   gtk_window.cpp       frame, pane and status-bar widgets and their reports
//   gtk_frame_layout.cpp the frame's layout box, never laid out below its smallest size
//   gtk_icon.cpp         IconResource images to GdkPixbufs
//   gtk_language.cpp     GTK's own texts in the program's language
//   gtk_menu.cpp         menu bar from a MenuResource, item state, menu reports
//   gtk_command_item.cpp the menu's command item, greyed yet highlightable
//   menu_text.cpp        resource menu texts in GTK's mnemonic syntax (no toolkit)
//   gtk_accelerators.cpp key presses matched against an AcceleratorResource
//   gtk_statusbar.cpp    status-bar panes
//   x11_keyboard_locks.cpp  lock-key indicators from XKB (X11)
//   gdk_keyboard_locks.cpp  lock-key states from GDK's keymap (Wayland)
//   gtk_modal.cpp        what modal windows share
//   gtk_work_area.cpp    the monitor's work area; windows kept within it
//   gtk_dialog.cpp       modal dialogs built from a DialogResource
//   gtk_dialog_units.cpp dialog base units from the template font
//   gtk_message_box.cpp  message boxes
//   gtk_message_text.cpp a message box's text, wrapped and scrolled to fit the screen
//   gtk_reachable_text.cpp a scrolled label reached, read and scrolled from the keyboard
//   gtk_file_dialog.cpp  open and save dialogs
//   gl_pixel_format.cpp  the nearest-format rule (no toolkit)
//   gl_binding.h         the GL binding's interface, one implementation per display kind
//   gtk_gl.cpp           the backend's GL calls over that binding
//   glx_context.cpp      X11: GLXFBConfigs, contexts, swaps, lookup
//   x11_gl_window.cpp    X11: a pane's GL surface, a child X window with the format's visual
//   egl_context.cpp      Wayland: EGLConfigs, contexts, window surfaces, swaps, lookup
//   wayland_gl_window.cpp  Wayland: a pane's GL surface, a subsurface of the frame's
//   x11_error_trap.h     X error trapping around calls that can fail
//   gtk_frame_clock.cpp  RequestFrame / FrameDue over GDK's frame clock
#pragma once

// NOTE: the layer's headers come first: GLib and Xlib define TRUE, FALSE and None as
// macros, which must not reach the constants the layer declares under those names.
#include "platform/resource_registry.h"
#include "platform/seam/backend.h"
#include "platform/seam/held_reports.h"
#include "platform/seam/screen_fit.h"
#include "platform/types.h"

#include <gtk/gtk.h>

#include <X11/Xlib.h>

#include "platform/gtk/gl_binding.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::gtk {

class GtkBackend;

// Common part of every native window record. `widget` is the toplevel GtkWindow for a
// Frame, the drawing area for a Pane and the bar's box for a StatusBar.
struct NativeWindow {
  virtual ~NativeWindow() = default;
  GtkBackend* backend = nullptr;
  NativeHandle handle = 0;
  NativeKind kind = NativeKind::Frame;
  GtkWidget* widget = nullptr;
  NativeHandle frame = 0;   // owning frame (Pane, StatusBar); own handle for a Frame
  bool destroying = false;  // set before the widgets go, so late signals report nothing
  int reportedWidth = -1;   // last size reported through Resized
  int reportedHeight = -1;
};

// A command item of the frame's menu bar, bound to its signals.
struct MenuItemBinding {
  NativeWindow* frame;
  GtkWidget* item;  // a command item (gtk_command_item.cpp), a GtkCheckMenuItem
  UINT id;
  bool checked;     // the state the core last set; the item always shows this
  gulong activateHandler = 0;
};

// A popup of the menu bar (its submenu), bound to its "map" signal.
struct MenuPopupBinding {
  NativeWindow* frame;
  int index;
};

struct FrameRecord : NativeWindow {
  GtkWidget* layout = nullptr;   // vertical box: menu bar, then the client area
  GtkWidget* menuBar = nullptr;  // null when the frame has no menu
  GtkWidget* client = nullptr;   // vertical box holding the pane and the status bar
  const AcceleratorResource* accelerators = nullptr;
  std::vector<std::unique_ptr<MenuItemBinding>> menuItems;
  std::vector<std::unique_ptr<MenuPopupBinding>> menuPopups;
  int requestedWidth = 0;        // outer size asked for (0: the toolkit's choice)
  int requestedHeight = 0;
  bool frameExtentsApplied = false;
  bool iconified = false;
  gulong paintHandler = 0;       // on the frame clock, see gtk_frame_clock.cpp
  GdkFrameClock* frameClock = nullptr;
};

struct PaneRecord : NativeWindow {
  int pixelFormat = 0;           // 1-based index into the binding's formats; 0 = none
  std::unique_ptr<GlSurface> surface;  // made with the format, kept over the pane
  bool frameRequested = false;   // RequestFrame called, FrameDue not yet reported
};

struct StatusBarRecord : NativeWindow {
  std::vector<GtkWidget*> paneLabels;
  std::vector<GtkWidget*> paneBoxes;
};

class GtkBackend final : public Backend {
 public:
  explicit GtkBackend(GdkDisplay* display);
  ~GtkBackend() override;
  GtkBackend(const GtkBackend&) = delete;
  GtkBackend& operator=(const GtkBackend&) = delete;

  // Backend
  void SetEvents(BackendEvents* events) override;
  bool HasPendingInput() override;
  void DispatchInput() override;
  void Wait(int timeoutMs) override;
  std::uint64_t NowMs() override;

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
  KeyboardLocks GetKeyboardLocks() override;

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
  void* GetProcAddress(const char* name) override;

  // Used by the signal handlers of the backend's files and by tests.
  // Delivers a report about `window`: at once while Wait or DispatchInput runs, otherwise
  // (a toolkit call made by the core, such as showing a window) from the next of them,
  // so the core only ever receives reports from inside its loop.
  void Report(NativeHandle window, HeldReports::Report report) {
    reports_.Make(window, std::move(report));
  }
  GdkDisplay* gdkDisplay() const { return display_; }
  Display* xDisplay() const;  // X11 only
  NativeWindow* Find(NativeHandle handle) const;
  void ForEachPane(NativeHandle frame, const std::function<void(PaneRecord&)>& visit);
  FrameRecord* FindFrame(NativeHandle handle) const;
  PaneRecord* FindPane(NativeHandle handle) const;
  StatusBarRecord* FindStatusBar(NativeHandle handle) const;
  // The label of a status-bar pane, or null.
  GtkWidget* StatusPaneLabel(NativeHandle bar, int index) const;
  // The owner's toplevel for a modal window: the owner's frame, else the newest frame.
  GtkWindow* OwnerWindow(NativeHandle owner) const;

 private:
  NativeHandle Register(std::unique_ptr<NativeWindow> record);
  std::unique_ptr<FrameRecord> CreateFrame(const NativeWindowDesc& desc);
  std::unique_ptr<PaneRecord> CreatePane(FrameRecord& frame);
  std::unique_ptr<StatusBarRecord> CreateStatusBar(FrameRecord& frame);

  GdkDisplay* display_;
  bool wayland_;
  HeldReports reports_;
  NativeHandle nextHandle_ = 1;
  std::unique_ptr<GlBinding> gl_;  // outlives the surfaces and contexts it made
  std::map<NativeHandle, std::unique_ptr<NativeWindow>> windows_;
  std::map<NativeHandle, std::unique_ptr<GlContext>> contexts_;
};

// --- helpers shared between the backend's files ------------------------------------------

// The frame's vertical layout box (gtk_frame_layout.cpp).
GtkWidget* CreateFrameLayout();

// Builds the menu bar for `frame` from `menu` and packs it at the top of the frame layout.
void BuildMenuBar(FrameRecord& frame, const MenuResource& menu);
// Applies the core's state to every item with that id; returns false if none exists.
bool ApplyMenuItemState(FrameRecord& frame, UINT id, bool enabled, int check);

// A check menu item that stays highlightable while greyed (see gtk_command_item.cpp);
// assistive technologies read its role from `mark` and its key binding from `keyBinding`
// (AT-SPI's "mnemonic;path;accelerator", "" for none).
GtkWidget* CreateCommandItemWidget(MenuItem::Mark mark, const std::string& keyBinding);
void SetCommandItemGreyed(GtkWidget* item, bool greyed);
// Shows the check the core set; choosing the item never changes it.
void SetCommandItemChecked(GtkWidget* item, bool checked);
bool IsCommandItemGreyed(GtkWidget* item);
// The style class of a greyed command item.
inline constexpr char kGreyedItemClass[] = "framework-greyed";

// Handles a key press on a frame: reports Command when it matches an accelerator entry.
gboolean HandleAcceleratorKey(FrameRecord& frame, const GdkEventKey& event);
// The GDK keyval an accelerator's virtual key stands for; 0 when the key is not supported.
guint KeyvalForVirtualKey(WORD virtualKey);
// The first key of the table that chooses the command, in GTK's accelerator syntax
// ("<Primary>n"); "" when none does.
std::string CommandKeyName(const AcceleratorResource* table, UINT command);
// The accelerator modifiers (FSHIFT, FCONTROL, FALT) held in a GDK modifier state.
BYTE AcceleratorModifiers(GdkModifierType state);

// Creates the bar widget with no panes yet.
GtkWidget* CreateStatusBarWidget();
void SetStatusBarPanes(StatusBarRecord& bar, const std::vector<StatusPane>& panes);

// Reads the lock-key indicators of the core keyboard (X11).
KeyboardLocks ReadKeyboardLocks(Display* display);
// Reads the lock states of GDK's keymap, which has no kana lock (Wayland).
KeyboardLocks ReadKeymapLocks(GdkDisplay* display);

// The pixbufs of an icon resource (one per image, RGBA with the mask as alpha).
std::vector<GdkPixbuf*> CreateIconPixbufs(const IconResource& icon);
// The image of the given size, or null. The caller owns the result.
GdkPixbuf* CreateIconPixbuf(const IconResource& icon, int size);
// Shows the icon's images in the window's title bar and task list.
void SetWindowIcon(GtkWindow* window, const IconResource& icon);

// The answer of a modal window; the first answer given counts.
struct ModalAnswer {
  bool done = false;
  int result = 0;
  void Set(int value);
};
// Makes `window` modal, transient for and centred on `owner` (or the screen when null),
// with the program's icon in its title bar.
void PrepareModalWindow(GtkWindow* window, GtkWindow* owner);
// Shows the window, runs the core's loop until it is answered, destroys it; returns the
// answer.
int RunModalWindow(GtkWidget* window, ModalAnswer& answer, const ModalLoop& loop);

// The work area of the monitor the window is on; for a window not shown yet, of its
// owner's monitor, else of the primary monitor. Empty when the display has no monitor.
ScreenRect WorkAreaOf(GtkWindow* window);
// Where a pane lies in the nearest window of the display that holds it (the frame's):
// that window, the pane's allocation in its coordinates in logical units, and its scale.
struct PaneArea {
  GdkWindow* parent;
  GdkRectangle area;
  int scale;
};
PaneArea PaneAreaOf(GtkWidget* pane);
// The same area in device pixels (each logical unit is `scale` pixels of the display's
// window), at least a pixel each way.
GdkRectangle DeviceArea(const PaneArea& place);

// The frame around a window (left + right, top + bottom) in logical units: the window
// manager's on X11, the titlebar GTK draws itself on Wayland.
void FrameDecorations(GtkWindow* window, int& width, int& height);
// The window's own size without that frame, as GTK sizes it (gtk_window_resize).
void ContentSize(GtkWindow* window, int& width, int& height);
// Whether the widget is on a Wayland display (else on X11).
bool OnWayland(GtkWidget* widget);
// X11: the window manager's frame, from _NET_FRAME_EXTENTS (x11_frame_extents.cpp).
void X11FrameExtents(GdkWindow* window, int& width, int& height);
// Wayland: the titlebar GTK draws on the window itself (wayland_decorations.cpp).
void ClientSideDecorations(GtkWindow* window, int& width, int& height);
// The frame around a dialog's owner, which the dialog's own frame is like: what a dialog
// not yet shown adds to its size. Zero without a shown owner or a window manager.
void OwnerDecorations(GtkWindow* window, int& width, int& height);
// Keeps a shown window, its frame included, within the work area of its monitor: moved
// into view, and shrunk where it is larger. outerWidth/outerHeight: the outer size it is
// to have (decorations included), or 0 for the size it has.
void KeepInWorkArea(GtkWindow* window, int outerWidth, int outerHeight);
// A dialog whose content is larger than the work area gets its content in a scroller, so
// the dialog can be shrunk to the work area with its buttons on it (GTK's file chooser on
// a very small screen).
void ScrollContentWhereTooLarge(GtkDialog* dialog);
// Puts a widget of a GtkBox into a new scroller, which takes its place in the box.
GtkScrolledWindow* MoveIntoScroller(GtkWidget* widget);
// Does KeepInWorkArea each time the window is mapped.
void KeepInWorkAreaWhenMapped(GtkWindow* window);
// Wraps a message box's text (long words too) at a width that keeps the box within
// MessageBoxWidthLimit of the work area, and scrolls it where it would be taller than
// the work area leaves room for.
void FitMessageText(GtkMessageDialog* box, const ScreenRect& workArea);

// Makes a label scrolled in `scroller` reachable by Tab, its caret moved by lines and pages
// from the keyboard, and the scroller following the caret. Enter, Esc and the box's own
// keys (Y, N) are left to the window.
void ReachFromTheKeyboard(GtkLabel* label, GtkScrolledWindow* scroller);

// Before gtk_init: GTK's own texts in the language of the program's resources.
void UseProgramLanguageForToolkitTexts();

// Connects the frame's toplevel to its frame clock once it is realized.
void AttachFrameClock(FrameRecord& frame);
void DetachFrameClock(FrameRecord& frame);

}  // namespace platform::gtk
