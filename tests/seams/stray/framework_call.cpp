// What the program's code may do: call the framework.
#include "platform/framework.h"

CWinApp* Allowed() { return AfxGetApp(); }
