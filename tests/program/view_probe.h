// Reads the view's state in tests (the view names this struct its friend).
#pragma once

#include "view/VantorelView.h"

struct VantorelViewProbe {
  static int Frame(const CVantorelView& view) { return view.m_nFrame; }
  static int ShadeMode(const CVantorelView& view) { return view.m_nShadeMode; }
  static unsigned Program(const CVantorelView& view) { return view.m_nProgram; }
  static HGLRC Context(const CVantorelView& view) { return view.m_hGLRC; }
  static int Width(const CVantorelView& view) { return view.m_nWidth; }
  static int Height(const CVantorelView& view) { return view.m_nHeight; }
};

