// The animation tick, the shading commands (and what the view tells assistive
// technologies about its shading) and the About command with the animation paused.
#include "view/VantorelView.h"

#include <string>

#include "app/resource.h"
#include "view/frame_renderer.h"

bool CVantorelView::DrainMessages() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (!AfxGetApp()->PumpMessage()) {
      ::PostQuitMessage(0);  // leave it for the main loop, which ends the program
      return false;
    }
  }
  return true;
}

void CVantorelView::RunIdle() {
  for (LONG count = 0; AfxGetApp()->OnIdle(count); ++count) {
  }
}

// One animation tick. The drain may run any handler, closing the window among them: when
// it meets the quit request this view may be gone, so nothing of it is touched after.
void CVantorelView::OnTimer(UINT_PTR nIDEvent) {
  KillTimer(ANIMATION_TIMER);
  if (!DrainMessages()) return;
  RunIdle();
  // The counter wraps like a 32-bit two's-complement integer.
  m_nFrame = static_cast<int>(static_cast<unsigned int>(m_nFrame) + 1u);
  InvalidateRect(nullptr, FALSE);
  SetTimer(ANIMATION_TIMER, 1, nullptr);
  CView::OnTimer(nIDEvent);
}

void CVantorelView::OnUpdateViewFlat(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_nShadeMode == SHADE_FLAT ? 1 : 0);
}

void CVantorelView::OnUpdateViewGouraud(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_nShadeMode == SHADE_GOURAUD ? 1 : 0);
}

void CVantorelView::OnUpdateViewPhong(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_nShadeMode == SHADE_PHONG ? 1 : 0);
}

void CVantorelView::OnViewFlat() { SetShadeMode(SHADE_FLAT); }
void CVantorelView::OnViewGouraud() { SetShadeMode(SHADE_GOURAUD); }
void CVantorelView::OnViewPhong() { SetShadeMode(SHADE_PHONG); }

void CVantorelView::SetShadeMode(int nShadeMode) {
  m_nShadeMode = nShadeMode;
  DescribeShading();
}

// The view's name and description say which shading it shows, for assistive technologies.
void CVantorelView::DescribeShading() {
  struct Texts {
    UINT name;
    UINT description;
  };
  static constexpr Texts kTexts[] = {
      {IDS_VIEW_NAME_FLAT, IDS_VIEW_DESCRIPTION_FLAT},
      {IDS_VIEW_NAME_GOURAUD, IDS_VIEW_DESCRIPTION_GOURAUD},
      {IDS_VIEW_NAME_PHONG, IDS_VIEW_DESCRIPTION_PHONG},
  };
  if (m_nShadeMode < SHADE_FLAT || m_nShadeMode > SHADE_PHONG) return;
  const Texts& texts = kTexts[m_nShadeMode];
  SetWindowText(std::string(platform::LoadStringResource(texts.name)).c_str());
  SetAccessibleDescription(std::string(platform::LoadStringResource(texts.description)).c_str());
}

// The About box with the animation paused: the light stands still while it is open. The
// box is the application's: the command goes straight to the application object's own
// handler, past this view, which would otherwise take it again.
void CVantorelView::OnAppAbout() {
  KillTimer(ANIMATION_TIMER);
  if (!DrainMessages()) return;
  RunIdle();
  AfxGetApp()->OnCmdMsg(ID_APP_ABOUT, CN_COMMAND);
  SetTimer(ANIMATION_TIMER, 1, nullptr);
}
