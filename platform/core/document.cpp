// CDocument: title and file name, the views, and the open / save operations with the
// user's messages.
#include "platform/document.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/dialog.h"
#include "platform/doc_template.h"
#include "platform/frame_wnd.h"
#include "platform/layer_strings.h"
#include "platform/resources.h"
#include "platform/view.h"
#include "platform/win_app.h"

namespace {

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsNonEmptyFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

void Report(UINT formatId, const std::string& path) {
  const std::string text = platform::FormatString1(platform::LoadStringResource(formatId), path);
  AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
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
  SetTitle(BaseName(m_strPathName).c_str());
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

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  for (CView* view : m_viewList) {
    if (view != pSender) view->OnUpdate(pSender, lHint, pHint);
  }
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
    Report(AFX_IDP_FAILED_TO_OPEN_DOC, lpszPathName);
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
    Report(AFX_IDP_FAILED_TO_SAVE_DOC, lpszPathName);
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
  }
  if (!OnSaveDocument(path.c_str())) return FALSE;
  if (bReplace) SetPathName(path.c_str());
  return TRUE;
}

// Saving over the file the document was opened from replaces what it holds; a file that
// is not empty is replaced only when the user agrees.
BOOL CDocument::DoFileSave() {
  if (m_strPathName.empty()) return DoSave(nullptr);
  if (IsNonEmptyFile(m_strPathName)) {
    const std::string question = platform::FormatString1(
        platform::LoadStringResource(AFX_IDP_ASK_TO_REPLACE_FILE), m_strPathName);
    if (AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
      return FALSE;
    }
  }
  return DoSave(m_strPathName.c_str());
}

void CDocument::OnFileSave() { DoFileSave(); }
void CDocument::OnFileSaveAs() { DoSave(nullptr); }

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, AFX_CMDHANDLERINFO* pHandlerInfo) {
  return CCmdTarget::OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo);
}
