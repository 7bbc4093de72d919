/*
 * Runs a table of extension strings through FindExtension, looking for GL_ARB_multitexture in
 * each, and checks separately that an empty or null name is not found.
 */
#include "view/gl_extensions.h"

#include <gtest/gtest.h>

namespace {

struct FindCase {
  const char* label;
  const char* extensions;
  // The result FindExtension must give; the label is printed when it gives another.
  bool found;
};

class FindExtensionTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindExtensionTest, AppliesTheWholeNameRule) {
  const FindCase& c = GetParam();
  EXPECT_EQ(FindExtension(c.extensions, "GL_ARB_multitexture"), c.found) << c.label;
}

// A match must end at a space or at the end of the string, while what stands before it is ignored,
// so XGL_ARB_multitexture counts. In the first case the search has to go on past the rejected
// longer name.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindExtensionTest,
    testing::Values(
        FindCase{"prefix of a longer name, then whole",
                 "GL_ARB_multitexture_extra GL_EXT_foo GL_ARB_multitexture GL_EXT_bar", true},
        FindCase{"only as a prefix of a longer name", "GL_ARB_multitexture_extra GL_EXT_foo",
                 false},
        FindCase{"last name, no trailing space", "GL_EXT_foo GL_ARB_multitexture", true},
        FindCase{"the only name", "GL_ARB_multitexture", true},
        FindCase{"preceded by other letters", "GL_EXT_foo XGL_ARB_multitexture GL_EXT_bar",
                 true},
        FindCase{"absent", "GL_EXT_foo GL_ARB_fragment_program", false},
        FindCase{"empty string", "", false},
        FindCase{"null string", nullptr, false}),
    [](const testing::TestParamInfo<FindCase>& info) { return "Case" + std::to_string(info.index); });

// An empty name is a substring of every string, so a bare substring search would report it as
// found.
TEST(FindExtension, EmptyOrNullNameIsNeverFound) {
  EXPECT_FALSE(FindExtension("GL_EXT_foo GL_EXT_bar", ""));
  EXPECT_FALSE(FindExtension("GL_EXT_foo", nullptr));
}

}  // namespace
