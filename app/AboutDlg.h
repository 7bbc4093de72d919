// The About box: icon, version line, rights notice and OK, all from its dialog template.
#pragma once

#include "platform/framework.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();

 protected:
  // No controls are exchanged.
  void DoDataExchange(CDataExchange* pDX) override;
};
