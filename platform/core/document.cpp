// CDocument: title and file name, the views, and the open / save operations with the
// user's messages.
#include "platform/document.h"

#include <algorithm>
#include <cerrno>

#include "platform/core/display_name.h"
#include "platform/core/file_system.h"
#include "platform/core/path_parts.h"
#include "platform/core/window_system_state.h"
#include "platform/dialog.h"
#include "platform/doc_template.h"
#include "platform/frame_wnd.h"
#include "platform/layer_strings.h"
#include "platform/resource_registry.h"
#include "platform/view.h"
#include "platform/win_app.h"

namespace {

// The box names the file shortened to what a box can show; while the command line is
// carried out, standard error also gets the message, with the whole name.
void Report(UINT formatId, const std::string& path) {
  const std::string_view format = platform::LoadStringResource(formatId);
  if (CWinApp* app = AfxGetApp(); app && app->IsProcessingShellCommand()) {
    platform::ReportOnStandardError(platform::FormatString1(format, platform::DisplayName(path)));
  }
  const std::string text = platform::FormatString1(format, platform::ShownName(path));
  AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

bool IsNoRegularFile(int error) { return error == EINVAL || error == EISDIR || error == ENXIO; }

bool IsDiskFull(int error) {
#ifdef EDQUOT
  if (error == EDQUOT) return true;  // the user's quota: full for this user
#endif
  return error == ENOSPC;
}

// Says what is wrong with the file where that is known: the name is no regular file (a
// folder, a device, a pipe), or it leads round a loop of links. Else the file is missing
// or unreadable.
UINT OpenFailureMessage(int error) {
  if (IsNoRegularFile(error)) return AFX_IDP_OPEN_NOT_A_FILE;
  if (error == ELOOP) return AFX_IDP_OPEN_LINK_LOOP;
  return AFX_IDP_FAILED_TO_OPEN_DOC;
}

// Says what is wrong where that is known: the name is no regular file or leads round a
// loop of links, the disk is full or read-only, or the file refuses writing while it still
// opens for reading (read-only). Else the folder is the likely cause.
UINT SaveFailureMessage(const std::string& path, int error) {
  if (IsNoRegularFile(error)) return AFX_IDP_SAVE_NOT_A_FILE;
  if (error == ELOOP) return AFX_IDP_SAVE_LINK_LOOP;
  if (IsDiskFull(error)) return AFX_IDP_SAVE_DISK_FULL;
  if (error == EROFS) return AFX_IDP_SAVE_READ_ONLY_DISK;
  if (error == EACCES && CFile().Open(path.c_str(), CFile::modeRead)) return AFX_IDP_SAVE_READ_ONLY;
  return AFX_IDP_FAILED_TO_SAVE_DOC;
}

// Saving the empty document over a file that holds something loses it: the user is asked
// first, naming the file that would be emptied (for a link, the link and its file), and
// No is the default. TRUE when nothing would be lost or the user said yes.
bool ConfirmReplace(const std::string& path) {
  const auto target = platform::NonEmptyFileBehind(path);
  if (!target) return true;
  const std::string shownPath = platform::ShownName(path);
  const std::string question =
      *target == path
          ? platform::FormatString(platform::LoadStringResource(AFX_IDP_ASK_TO_REPLACE_FILE), {shownPath})
          : platform::FormatString(platform::LoadStringResource(AFX_IDP_ASK_TO_REPLACE_LINK_TARGET),
                                   {shownPath, platform::ShownName(*target)});
  return AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument() {
  for (CView* view : m_viewList) view->m_pDocument = nullptr;
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle) {
  m_strTitle = lpszTitle ? lpszTitle : "";
  for (CView* view : m_viewList) {
    if (CFrameWnd* frame = view->GetParentFrame()) frame->OnUpdateFrameTitle(TRUE);
  }
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL) {
  m_strPathName = lpszPathName ? lpszPathName : "";
  SetTitle(platform::ShownName(platform::BaseName(m_strPathName)).c_str());
}

void CDocument::AddView(CView* pView) {
  if (std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end()) return;
  m_viewList.push_back(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  std::erase(m_viewList, pView);
  pView->m_pDocument = nullptr;
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.clear();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
  CFile file;
  if (!file.Open(lpszPathName, CFile::modeRead)) {
    Report(OpenFailureMessage(file.m_nError), lpszPathName);
    return FALSE;
  }
  DeleteContents();
  CArchive archive(&file, CArchive::load);
  Serialize(archive);
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
  CFile file;
  bool written = file.Open(lpszPathName, CFile::modeWrite | CFile::modeCreate);
  if (written) {
    CArchive archive(&file, CArchive::store);
    Serialize(archive);
    archive.Close();
    written = file.Flush() && file.m_nError == 0;
  }
  if (!written) {
    Report(SaveFailureMessage(lpszPathName, file.m_nError), lpszPathName);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  const BOOL autoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;  // keep the document while its frames go
  std::vector<CFrameWnd*> frames;
  for (CView* view : m_viewList) {
    CFrameWnd* frame = view->GetParentFrame();
    if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end()) {
      frames.push_back(frame);
    }
  }
  for (CFrameWnd* frame : frames) frame->DestroyWindow();
  m_bAutoDelete = autoDelete;
  DeleteContents();
  if (m_bAutoDelete) delete this;
}

void CDocument::DeleteContents() {}

BOOL CDocument::SaveModified() { return TRUE; }

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
  std::string path = lpszPathName ? lpszPathName : "";
  if (path.empty()) {
    // The dialog proposes the document's file, or its title for a new one.
    path = m_strPathName.empty() ? m_strTitle : m_strPathName;
    CWinApp* app = AfxGetApp();
    if (!app || !app->DoPromptFileName(path, AFX_IDS_SAVEFILE, FALSE)) return FALSE;
    if (!ConfirmReplace(path)) return DoSave(nullptr, bReplace);  // back to the dialog
  }
  if (!OnSaveDocument(path.c_str())) return FALSE;
  if (bReplace) SetPathName(path.c_str());
  return TRUE;
}

// Saving over the file the document was opened from replaces what it holds; a file that
// is not empty is replaced only when the user agrees.
BOOL CDocument::DoFileSave() {
  if (m_strPathName.empty()) return DoSave(nullptr);
  if (!ConfirmReplace(m_strPathName)) return FALSE;
  return DoSave(m_strPathName.c_str());
}

void CDocument::OnFileSave() { DoFileSave(); }
void CDocument::OnFileSaveAs() { DoSave(nullptr); }
