// The program reaching into the core's window records.
#include "platform/core/window_record.h"
