// CDocument: the data a view shows, with its title, file name and the Save / Save As
// commands.
#pragma once

#include <string>
#include <vector>

#include "platform/cmd_target.h"
#include "platform/file.h"

class CDocTemplate;
class CView;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)

 public:
  CDocument();
  ~CDocument() override;

  const std::string& GetTitle() const { return m_strTitle; }
  // Sets the title and updates the captions of the frames showing the document.
  virtual void SetTitle(LPCTSTR lpszTitle);
  const std::string& GetPathName() const { return m_strPathName; }
  // Sets the file name; the title becomes its base name.
  virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
  BOOL IsModified() const { return m_bModified; }
  void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

  void AddView(CView* pView);
  void RemoveView(CView* pView);
  const std::vector<CView*>& GetViews() const { return m_viewList; }

  // --- the document's life -------------------------------------------------------------
  // Clears the contents and the file name. TRUE on success.
  virtual BOOL OnNewDocument();
  // Opens the file for reading and lets Serialize read it; reports a file it cannot open.
  virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
  // Creates or truncates the file and lets Serialize write it; reports a failure.
  virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
  // Destroys the frames showing the document, then deletes it when it auto-deletes.
  virtual void OnCloseDocument();
  virtual void DeleteContents();
  // TRUE when the document may be discarded (never asks: nothing tracks changes to save).
  virtual BOOL SaveModified();
  // Saves to lpszPathName, or asks for a name first when it is null.
  virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
  // Save: to the document's file, asking for a name when it has none.
  virtual BOOL DoFileSave();

  BOOL m_bAutoDelete = TRUE;

 protected:
  void OnFileSave();
  void OnFileSaveAs();

  std::string m_strTitle;
  std::string m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  std::vector<CView*> m_viewList;
  BOOL m_bModified = FALSE;
  friend class CDocTemplate;

  DECLARE_MESSAGE_MAP()
};
