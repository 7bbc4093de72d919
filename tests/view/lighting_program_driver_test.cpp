// The lighting program against the real assembler.
#include <string>
#include <vector>

#include "tests/view/driver_fixture.h"
#include "view/arb_entry_points.h"
#include "view/lighting_program.h"

namespace {

using LightingProgramDriverTest = DriverTest;

TEST_F(LightingProgramDriverTest, TheProgramAssemblesWithoutAMessage) {
  std::vector<std::string> messages;
  unsigned int program = 0;
  LoadLightingProgram(program, [&](const std::string& m) { messages.push_back(m); });
  // The streamed operand is evaluated only when the expectation fails, so front() is not called on
  // an empty vector.
  EXPECT_TRUE(messages.empty()) << messages.front();
  ASSERT_NE(program, 0u);
  GLint position = 0;
  glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &position);
  // GL_ARB_fragment_program reports -1 when the last program string loaded without an error.
  EXPECT_EQ(position, -1);
  EXPECT_TRUE(arb::glIsProgramARB(program));
  GLint bound = 0;
  arb::glGetProgramivARB(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_BINDING_ARB, &bound);
  EXPECT_EQ(static_cast<unsigned>(bound), program);

  // DeleteLightingProgram zeroes the variable it is given, so the name is copied first to ask the
  // driver about it afterwards.
  const unsigned int name = program;
  DeleteLightingProgram(program);
  EXPECT_EQ(program, 0u);
  EXPECT_FALSE(arb::glIsProgramARB(name));
}

TEST_F(LightingProgramDriverTest, AFaultyTextReportsItsPositionAndRest) {
  const std::string text = "!!ARBfp1.0\nMOV\t\tresult.color, nowhere;\nEND\n";
  std::vector<std::string> messages;
  unsigned int program = 0;
  LoadLightingProgram(program, text, [&](const std::string& m) { messages.push_back(m); });
  EXPECT_NE(program, 0u);
  ASSERT_EQ(messages.size(), 1u);
  // Where the assembler stops is the driver's choice, so the expected message is built from the
  // position it reports. The two bounds come first because substr throws when the position is past
  // the end of the text.
  GLint position = -1;
  glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &position);
  ASSERT_GT(position, 0);
  ASSERT_LT(position, static_cast<GLint>(text.size()));
  EXPECT_EQ(messages[0], "Error : line=" + std::to_string(position) + "\r\n" +
                             text.substr(static_cast<std::size_t>(position)));
  // A faulty text does not remove the program object, so the test has to delete it.
  DeleteLightingProgram(program);
}

}  // namespace
