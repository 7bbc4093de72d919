// The view's window handlers: the OpenGL context's creation, resizing and teardown.
#include "view/VantorelView.h"

#include "view/gl_headers.h"

#include <string>

#include "app/resource.h"
#include "platform/wgl.h"
#include "view/frame_renderer.h"
#include "view/gl_extensions.h"
#include "view/kept_syncs.h"
#include "view/lighting_program.h"

IMPLEMENT_DYNCREATE(CVantorelView, CView)

BEGIN_MESSAGE_MAP(CVantorelView, CView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_UPDATE_COMMAND_UI(ID_VIEW_FLAT, OnUpdateViewFlat)
  ON_UPDATE_COMMAND_UI(ID_VIEW_GOURAUD, OnUpdateViewGouraud)
  ON_UPDATE_COMMAND_UI(ID_VIEW_PHONG, OnUpdateViewPhong)
  ON_COMMAND(ID_VIEW_FLAT, OnViewFlat)
  ON_COMMAND(ID_VIEW_GOURAUD, OnViewGouraud)
  ON_COMMAND(ID_VIEW_PHONG, OnViewPhong)
  ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

CVantorelView::CVantorelView()
    : m_nShadeMode(SHADE_PHONG),
      m_bMultiTexture(FALSE),
      m_bFragmentProgram(FALSE),
      m_hGLRC(nullptr),
      m_nWidth(0),
      m_nHeight(0),
      m_nFrame(0),
      m_nProgram(0),
      m_viewMatrix{},
      m_eyePos{0.0f, 0.0f, 5.0f, 1.0f},
      m_lightPos{5.0f, 5.0f, 5.0f, 1.0f} {}

BOOL CVantorelView::PreCreateWindow(CREATESTRUCT& cs) { return CView::PreCreateWindow(cs); }

int CVantorelView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CView::OnCreate(lpCreateStruct) == -1) return -1;

  CClientDC dc(this);
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cDepthBits = 32;
  pfd.iLayerType = PFD_MAIN_PLANE;
  // A display without a usable format or context is named as such, not later as a
  // missing extension.
  const int format = ChoosePixelFormat(dc.GetSafeHdc(), &pfd);
  if (format == 0 || !SetPixelFormat(dc.GetSafeHdc(), format, &pfd)) {
    ShowCreationError(IDS_PIXEL_FORMAT_FAILED);
    return -1;
  }
  m_hGLRC = wglCreateContext(dc.GetSafeHdc());
  if (m_hGLRC == nullptr) {
    ShowCreationError(IDS_GL_CONTEXT_FAILED);
    return -1;
  }
  wglMakeCurrent(dc.GetSafeHdc(), m_hGLRC);

  // Both detections run before either result is looked at.
  m_bMultiTexture = LoadExtension("GL_ARB_multitexture") ? TRUE : FALSE;
  m_bFragmentProgram = LoadExtension("GL_ARB_fragment_program") ? TRUE : FALSE;
  // On refusal the context stays; OnDestroy, which follows, deletes it.
  if (!m_bMultiTexture) {
    MessageBox("Error: Not Support GL_ARB_multitexture", AfxGetAppName(), MB_OK);
    return -1;
  }
  if (!m_bFragmentProgram) {
    MessageBox("Error: Not Support GL_ARB_fragment_program", AfxGetAppName(), MB_OK);
    return -1;
  }

  const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);

  LoadLightingProgram(m_nProgram, [this](const std::string& message) {
    MessageBox(message.c_str(), AfxGetAppName(), MB_OK);
  });
  StartKeepingSyncs();

  wglMakeCurrent(nullptr, nullptr);
  DescribeShading();
  SetTimer(ANIMATION_TIMER, 1, nullptr);
  return 0;
}

void CVantorelView::ShowCreationError(UINT nIDPrompt) {
  const std::string text(platform::LoadStringResource(nIDPrompt));
  MessageBox(text.c_str(), AfxGetAppName(), MB_OK);
}

void CVantorelView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  if (cx == 0 || cy == 0) return;  // minimised: keep the last size and projection
  m_nHeight = cy;
  m_nWidth = cx;
  if (m_hGLRC == nullptr) return;

  CClientDC dc(this);
  wglMakeCurrent(dc.GetSafeHdc(), m_hGLRC);
  glViewport(0, 0, m_nWidth, m_nHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(60.0, static_cast<double>(m_nWidth) / static_cast<double>(m_nHeight), 1.0,
                 1000.0);
  glMatrixMode(GL_MODELVIEW);
  FlushKeepingSync();
  wglMakeCurrent(nullptr, nullptr);
}

// Every pixel comes from OpenGL: the background is never erased.
BOOL CVantorelView::OnEraseBkgnd(CDC*) { return TRUE; }

void CVantorelView::OnDestroy() {
  CView::OnDestroy();
  if (m_hGLRC == nullptr) return;  // creation was refused before a context existed
  CClientDC dc(this);
  wglMakeCurrent(dc.GetSafeHdc(), m_hGLRC);
  DeleteLightingProgram(m_nProgram);  // the program goes before its context
  glFlush();
  DeleteKeptSyncs();  // so do the syncs; the last swap waited for every scene they hold
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(m_hGLRC);
  m_hGLRC = nullptr;
}
