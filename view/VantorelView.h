// The program's only view: it owns the OpenGL context and the lighting program, draws a
// frame on every paint and drives the animation with a one-shot 1 ms timer.
#pragma once

#include "platform/framework.h"

inline constexpr UINT_PTR ANIMATION_TIMER = 1;

class CVantorelView : public CView {
  DECLARE_DYNCREATE(CVantorelView)

 public:
  CVantorelView();

  void OnDraw(CDC* pDC) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // Draws one sphere of the given radius around the current modelview origin.
  void DrawSphere(double radius);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnSize(UINT nType, int cx, int cy);
  void OnTimer(UINT_PTR nIDEvent);
  void OnUpdateViewFlat(CCmdUI* pCmdUI);
  void OnUpdateViewGouraud(CCmdUI* pCmdUI);
  void OnUpdateViewPhong(CCmdUI* pCmdUI);
  void OnViewFlat();
  void OnViewGouraud();
  void OnViewPhong();
  void OnAppAbout();

  int m_nShadeMode;
  BOOL m_bMultiTexture;
  BOOL m_bFragmentProgram;
  HGLRC m_hGLRC;
  int m_nWidth;
  int m_nHeight;
  int m_nFrame;
  unsigned int m_nProgram;
  float m_viewMatrix[16];
  float m_eyePos[4];
  float m_lightPos[4];

  DECLARE_MESSAGE_MAP()

 private:
  friend struct VantorelViewProbe;  // tests read the view's state

  // Lets every waiting message run; false when the quit request was met (and re-posted).
  static bool DrainMessages();
  static void RunIdle();
  // The message box of a refused creation, with a text from the string table.
  void ShowCreationError(UINT nIDPrompt);
  void SetShadeMode(int nShadeMode);
  void DescribeShading();
};
