// On Windows the view calls OpenGL and GLU through the import table: their functions are
// declared dllimport, so each call goes through a pointer named __imp_<function>. In the
// recording tests no DLL fills them: these pointers lead the calls to the recorder's
// definitions (gl_recorder.cpp).
#include "view/gl_headers.h"

#define VANTOREL_RECORDED(function) decltype(&::function) __imp_##function = &::function;

extern "C" {
VANTOREL_RECORDED(glBegin)
VANTOREL_RECORDED(glEnd)
VANTOREL_RECORDED(glNormal3fv)
VANTOREL_RECORDED(glVertex3fv)
VANTOREL_RECORDED(glFlush)
VANTOREL_RECORDED(glEnable)
VANTOREL_RECORDED(glShadeModel)
VANTOREL_RECORDED(glClear)
VANTOREL_RECORDED(glClearColor)
VANTOREL_RECORDED(glPushAttrib)
VANTOREL_RECORDED(glPopAttrib)
VANTOREL_RECORDED(glLightfv)
VANTOREL_RECORDED(glMaterialfv)
VANTOREL_RECORDED(glMaterialf)
VANTOREL_RECORDED(glLoadIdentity)
VANTOREL_RECORDED(glPushMatrix)
VANTOREL_RECORDED(glPopMatrix)
VANTOREL_RECORDED(glScaled)
VANTOREL_RECORDED(glTranslatef)
VANTOREL_RECORDED(glRotatef)
VANTOREL_RECORDED(glGetFloatv)
VANTOREL_RECORDED(glGetIntegerv)
VANTOREL_RECORDED(glGetString)
VANTOREL_RECORDED(gluLookAt)
}
