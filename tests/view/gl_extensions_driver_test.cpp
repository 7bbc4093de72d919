// Extension loading against the real driver.
#include <cstring>

#include "platform/wgl.h"
#include "tests/view/driver_fixture.h"
#include "tests/view/driver_proc_address.h"
#include "view/arb_entry_points.h"

namespace {

using GlExtensionsDriverTest = DriverTest;

TEST_F(GlExtensionsDriverTest, LoadsBothExtensionsFromTheDriver) {
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  EXPECT_TRUE(FindExtension(extensions, "GL_ARB_multitexture"));
  EXPECT_TRUE(FindExtension(extensions, "GL_ARB_fragment_program"));
  EXPECT_NE(arb::glActiveTextureARB, nullptr);
  EXPECT_NE(arb::glMultiTexCoord4svARB, nullptr);
  EXPECT_NE(arb::glProgramStringARB, nullptr);
  EXPECT_NE(arb::glIsProgramARB, nullptr);

  // The loaded pointer reaches the driver: unit 2's coordinate reads back.
  arb::glActiveTextureARB(GL_TEXTURE2_ARB);
  // These values are exact in binary floating point, so they can be compared for equality after
  // the round trip.
  arb::glMultiTexCoord3fARB(GL_TEXTURE2_ARB, 0.25f, -2.0f, 7.5f);
  GLfloat current[4] = {};
  // This query answers for the active texture unit, which is why unit 2 was selected first.
  glGetFloatv(GL_CURRENT_TEXTURE_COORDS, current);
  // The context is shared by the whole suite, so unit 0 is made active again.
  arb::glActiveTextureARB(GL_TEXTURE0_ARB);
  EXPECT_EQ(current[0], 0.25f);
  EXPECT_EQ(current[1], -2.0f);
  EXPECT_EQ(current[2], 7.5f);
}

TEST_F(GlExtensionsDriverTest, ADriverLackingOneEntryPointFailsDetection) {
  // SetUp has already loaded this pointer. Clearing it first means that a non-null value later can
  // only come from a new fetch.
  arb::glMultiTexCoord4svARB = nullptr;
  platform::SetProcAddressLookup([](const char* name) -> PROC {
    if (std::strcmp(name, "glMultiTexCoord4svARB") == 0) return nullptr;
    return DriverProcAddress(name);
  });
  EXPECT_FALSE(LoadExtension("GL_ARB_multitexture"));
  EXPECT_TRUE(LoadExtension("GL_ARB_fragment_program"));
  // An empty lookup gives the driver's own back, which the reload below depends on.
  platform::SetProcAddressLookup({});
  // One missing entry point fails the extension as a whole, yet the other pointers remain set.
  EXPECT_NE(arb::glMultiTexCoord4ivARB, nullptr);
  EXPECT_EQ(arb::glMultiTexCoord4svARB, nullptr);
  EXPECT_TRUE(LoadExtension("GL_ARB_multitexture"));  // fetched again
  EXPECT_NE(arb::glMultiTexCoord4svARB, nullptr);
}

}  // namespace
