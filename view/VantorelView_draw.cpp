// One frame of the scene on every paint, and the sphere the frame draws twice.
#include "view/VantorelView.h"

#include "platform/wgl.h"
#include "view/frame_renderer.h"
#include "view/kept_syncs.h"
#include "view/sphere.h"

void CVantorelView::OnDraw(CDC* pDC) {
  wglMakeCurrent(pDC->GetSafeHdc(), m_hGLRC);
  RenderFrame(m_nShadeMode, m_nFrame, m_eyePos, m_viewMatrix, m_lightPos,
              [this](double radius) { DrawSphere(radius); });
  SwapBuffers(pDC->GetSafeHdc());
  KeepSyncAfterSwap();
  wglMakeCurrent(nullptr, nullptr);
}

void CVantorelView::DrawSphere(double radius) {
  ::DrawSphere(radius, m_viewMatrix, m_lightPos, m_eyePos);
}
