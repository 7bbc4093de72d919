// Runs the C translation unit built against the public header.
#include <gtest/gtest.h>

extern "C" int quorlin_c_normalize_in_place(void);

TEST(CHeader, CallsFromCAgreeWithTheLibrary) { EXPECT_EQ(quorlin_c_normalize_in_place(), 1); }
