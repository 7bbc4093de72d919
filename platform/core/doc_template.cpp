// Document templates and the single-document New / Open flow.
#include "platform/doc_template.h"

#include "platform/dialog.h"
#include "platform/document.h"
#include "platform/frame_wnd.h"
#include "platform/layer_strings.h"
#include "platform/resource_registry.h"
#include "platform/view.h"
#include "platform/win_app.h"

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                           const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {}

// Picks one field of the newline-separated resource string, counting from 0: with "A\nB\nC" and
// index 1, the loop cuts off "A\n", and the rest up to the next newline gives "B". A missing field
// and an empty one both return FALSE with rString empty.
BOOL CDocTemplate::GetDocString(std::string& rString, DocStringIndex index) const {
  std::string_view text = platform::LoadStringResource(m_nIDResource);
  rString.clear();
  for (int i = 0; i < index; ++i) {
    const auto newline = text.find('\n');
    if (newline == std::string_view::npos) return FALSE;
    text.remove_prefix(newline + 1);
  }
  rString = std::string(text.substr(0, text.find('\n')));
  return !rString.empty();
}

CDocument* CDocTemplate::CreateNewDocument() {
  CObject* object = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
  auto* document = dynamic_cast<CDocument*>(object);
  if (!document) {
    // An object of another class cannot serve as a document and is freed; when none was made, the
    // delete does nothing.
    delete object;
    return nullptr;
  }
  AddDocument(document);
  return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  // The context lives on the stack, so the pointer handed to LoadFrame is valid only until this
  // method returns.
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  CObject* object = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
  auto* frame = dynamic_cast<CFrameWnd*>(object);
  if (!frame) {
    delete object;
    return nullptr;
  }
  // A frame that fails to load has been destroyed and deleted already.
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
    return nullptr;
  }
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = nullptr; }

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

// The document's destructor calls RemoveDocument on its template, which still exists at this point
// and clears m_pOnlyDoc.
CSingleDocTemplate::~CSingleDocTemplate() { delete m_pOnlyDoc; }

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
  CDocTemplate::RemoveDocument(pDoc);
  // Removing some other document must not make the template forget the one it owns.
  if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  std::string title;
  if (!GetDocString(title, docName)) title = std::string(platform::LoadStringResource(AFX_IDS_UNTITLED));
  pDocument->SetTitle(title.c_str());
}

// The first call makes the document and its frame; later calls reuse both. A document
// or frame that cannot be made is reported; an open that fails leaves the document as it
// was (or, on the first call, removes what was made).
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* document = m_pOnlyDoc;
  CFrameWnd* frame = nullptr;
  bool created = false;
  if (document) {
    // A refusal here ends the call before this method has changed anything.
    if (!document->SaveModified()) return nullptr;
    // A document without views has no frame to reuse, so one is made below.
    if (!document->GetViews().empty()) frame = document->GetViews().front()->GetParentFrame();
  } else {
    document = CreateNewDocument();
    created = true;
  }
  if (!document) {
    AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
    return nullptr;
  }
  if (!frame) {
    frame = CreateNewFrame(document, nullptr);
    if (!frame) {
      AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
      // Deleting the document also clears m_pOnlyDoc through RemoveDocument, so the next call
      // starts afresh.
      if (created) delete document;
      return nullptr;
    }
  }
  if (lpszPathName == nullptr) {
    // The default title goes in first, so that a title set by OnNewDocument itself is kept.
    SetDefaultTitle(document);
    if (!document->OnNewDocument()) {
      if (created) {
        frame->DestroyWindow();
        delete document;
      }
      return nullptr;
    }
  } else {
    // The flag is cleared before loading and put back when a reused document fails to open;
    // otherwise its unsaved changes would count as saved.
    const BOOL wasModified = document->IsModified();
    document->SetModifiedFlag(FALSE);
    if (!document->OnOpenDocument(lpszPathName)) {
      if (created) {
        frame->DestroyWindow();
        delete document;
      } else {
        document->SetModifiedFlag(wasModified);
      }
      return nullptr;
    }
    // SetPathName also replaces the title with one made from the file's base name.
    document->SetPathName(lpszPathName);
  }
  CWinApp* app = AfxGetApp();
  // A frame made along with the document becomes the main window unless the application already
  // has one.
  if (created && app && !app->m_pMainWnd) app->m_pMainWnd = frame;
  InitialUpdateFrame(frame, document, bMakeVisible);
  return document;
}
