/*
 * Gives the pointers declared in the header their single definition, each starting as null.
 */
#include "view/arb_entry_points.h"

namespace arb {

#define ARB_DEFINE_POINTER(type, function) type function = nullptr;
ARB_MULTITEXTURE_ENTRY_POINTS(ARB_DEFINE_POINTER)
ARB_FRAGMENT_PROGRAM_ENTRY_POINTS(ARB_DEFINE_POINTER)
ARB_SYNC_ENTRY_POINTS(ARB_DEFINE_POINTER)
#undef ARB_DEFINE_POINTER

}  // namespace arb
