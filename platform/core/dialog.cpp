/*
 * Runs modal dialogs and message boxes. DoModal puts an UpdateData call before and after the
 * backend's run, and the data moves only in a DoDataExchange override, since the base one does
 * nothing. Message boxes go through the application object when there is one.
 */
#include "platform/dialog.h"

#include "platform/core/window_system_state.h"
#include "platform/resource_registry.h"
#include "platform/win_app.h"
#include "platform/window_system.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange exchange(this, bSaveAndValidate);
  DoDataExchange(&exchange);
  return TRUE;
}

// The backend builds and runs the dialog; the core's loop keeps dispatching meanwhile.
INT_PTR CDialog::DoModal() {
  const platform::DialogResource* dialog = platform::FindDialog(m_nIDTemplate);
  if (!dialog) return -1;
  CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  const platform::NativeHandle ownerNative = platform::NativeOf(owner);
  UpdateData(FALSE);
  const int result =
      platform::CurrentBackend().RunDialog(ownerNative, *dialog, platform::MakeModalLoop());
  // Any result but IDOK skips the saving exchange, so a cancelled dialog writes nothing back
  // through DoDataExchange.
  if (result == IDOK) UpdateData(TRUE);
  return result;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp) {
  CWinApp* app = AfxGetApp();
  if (app) return app->DoMessageBox(lpszText, nType, nIDHelp);
  return ::MessageBox(nullptr, lpszText, "", nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  const std::string text(platform::LoadStringResource(nIDPrompt));
  // A help id of -1 counts as none given, and the prompt's own id takes its place.
  return AfxMessageBox(text.c_str(), nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}
