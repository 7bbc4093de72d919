// Resource and command IDs of the program. The framework's standard IDs (ID_FILE_NEW,
// ID_INDICATOR_CAPS, AFX_IDS_APP_TITLE, ...) come from platform/types.h.
#pragma once

#include "platform/types.h"

// Resources. IDR_MAINFRAME names together the main menu, the accelerator table, the
// application icon and the document template string.
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT IDR_VANTORTYPE = 129;  // document-type icon

// Messages of the view's creation when the display offers no usable OpenGL set-up.
inline constexpr UINT IDS_PIXEL_FORMAT_FAILED = 130;
inline constexpr UINT IDS_GL_CONTEXT_FAILED = 131;

// What assistive technologies call the view and how they describe it, per shading mode.
inline constexpr UINT IDS_VIEW_NAME_FLAT = 132;
inline constexpr UINT IDS_VIEW_NAME_GOURAUD = 133;
inline constexpr UINT IDS_VIEW_NAME_PHONG = 134;
inline constexpr UINT IDS_VIEW_DESCRIPTION_FLAT = 135;
inline constexpr UINT IDS_VIEW_DESCRIPTION_GOURAUD = 136;
inline constexpr UINT IDS_VIEW_DESCRIPTION_PHONG = 137;

// The program's own commands.
inline constexpr UINT ID_VIEW_FLAT = 32771;
inline constexpr UINT ID_VIEW_GOURAUD = 32772;
inline constexpr UINT ID_VIEW_PHONG = 32773;
