// The application: start-up, the single-document template and the About command.
#pragma once

#include "platform/framework.h"

class CVantorelApp : public CWinApp {
 public:
  CVantorelApp();

  BOOL InitInstance() override;

  // Shows the About box modally. The view asks for it through the framework's command
  // routing (ID_APP_ABOUT to the application object), around its paused animation.
  void OnAppAbout();

  DECLARE_MESSAGE_MAP()
};

extern CVantorelApp theApp;
