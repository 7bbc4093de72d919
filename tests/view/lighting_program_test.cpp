// The program text's stated facts, and program loading against the recording layer.
#include "view/gl_headers.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/view/gl_recorder.h"
#include "view/lighting_program.h"

namespace {

// Splits the text into lines that keep their newline, so that trailing tabs and line ends are
// compared too. Anything after the last newline is dropped: "a\nb" gives only "a\n".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start + 1));
  return lines;
}

std::string Tabs(int count) { return std::string(static_cast<std::size_t>(count), '\t'); }

TEST(LightingProgramText, HasTheStatedLengthAndLines) {
  EXPECT_EQ(g_fragmentProgram.size(), 1371u);
  EXPECT_EQ(std::count(g_fragmentProgram.begin(), g_fragmentProgram.end(), '\n'), 39);
  // With 39 newlines and one of them last, no unfinished line is left for Lines to drop.
  EXPECT_EQ(g_fragmentProgram.back(), '\n');

  const std::vector<std::string> lines = Lines(g_fragmentProgram);
  // Must stop the test on failure, since the table below indexes into the lines.
  ASSERT_EQ(lines.size(), 39u);
  struct Expected {
    int line;
    std::string bytes;
  };
  const Expected expected[] = {
      {1, "!!ARBfp1.0" + Tabs(13) + "\n"},
      {2, Tabs(15) + "\n"},
      {4, "# PARAM\tamb = program.local[1];" + Tabs(8) + "\n"},
      {12, "DP3\t\ttemp, fragment.texcoord[1], fragment.texcoord[1];" + Tabs(1) + "\n"},
      {13, "RSQ\t\tinvLen, temp.x;" + Tabs(10) + "\n"},
      {30, "POW\t\tspecular, specular.r, state.material.shininess.r;" + Tabs(1) + "\n"},
      {34, "MOV\t\tambient, state.lightmodel.scenecolor;" + Tabs(4) + "\n"},
      {39, "END" + Tabs(15) + "\n"},
  };
  // The table counts lines from 1, the vector from 0.
  for (const Expected& e : expected) EXPECT_EQ(lines[e.line - 1], e.bytes) << "line " << e.line;
}

class LoadLightingProgramTest : public testing::Test {
 protected:
  // The entry points are installed after the reset, which would set them back to null. The name 7
  // is easy to recognise in the recorded arguments.
  void SetUp() override {
    glrecorder::Reset();
    glrecorder::InstallRecordingEntryPoints();
    glrecorder::SetNextProgramName(7);
  }

  void Load(const std::string& text) {
    LoadLightingProgram(program_, text, [this](const std::string& m) { messages_.push_back(m); });
  }

  unsigned int program_ = 0;
  std::vector<std::string> messages_;
};

TEST_F(LoadLightingProgramTest, CreatesBindsAndHandsOverTheProgram) {
  LoadLightingProgram(program_, [this](const std::string& m) { messages_.push_back(m); });
  using glrecorder::Call;
  // The whole log is compared, so an extra call or a changed order fails as well. The program has
  // to be bound before its string is handed over, because glProgramStringARB acts on the bound
  // program; the error position is read last.
  const std::vector<Call> expected = {
      {"glGenProgramsARB", {1}, ""},
      {"glBindProgramARB", {GL_FRAGMENT_PROGRAM_ARB, 7}, ""},
      {"glProgramStringARB", {GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 1371},
       g_fragmentProgram},
      {"glGetIntegerv", {GL_PROGRAM_ERROR_POSITION_ARB}, ""},
  };
  EXPECT_EQ(glrecorder::Log(), expected);
  EXPECT_EQ(program_, 7u);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(LoadLightingProgramTest, ReportsThePositionAndTheRestOfTheText) {
  struct Case {
    int position;
    std::string message;
  };
  const std::string text = "!!ARBfp1.0\nBAD;\nEND\n";
  // The first line is 11 bytes with its newline, so position 11 starts at "BAD;". The text is 20
  // bytes long, so position 20 leaves nothing to quote. The message shows the position as
  // reported, even where the quoted part is limited to the text.
  const Case cases[] = {
      {11, "Error : line=11\r\nBAD;\nEND\n"},
      {0, "Error : line=0\r\n" + text},
      {static_cast<int>(text.size()), "Error : line=20\r\n"},
      {5000, "Error : line=5000\r\n"},      // past the end: nothing of the text
      {-7, "Error : line=-7\r\n" + text},  // before the start: all of it
  };
  for (const Case& c : cases) {
    // Only the messages are cleared; program_ carries over from one case to the next.
    messages_.clear();
    glrecorder::SetProgramErrorPosition(c.position);
    Load(text);
    ASSERT_EQ(messages_.size(), 1u) << c.position;
    EXPECT_EQ(messages_[0], c.message);
  }
  EXPECT_NE(program_, 0u);  // loading carries on: the program stays
}

TEST_F(LoadLightingProgramTest, DeletesOnlyAnExistingProgram) {
  // program_ is still 0 here, which means no program, and no GL call may be made for it.
  DeleteLightingProgram(program_);
  EXPECT_TRUE(glrecorder::Log().empty());
  program_ = 9;
  DeleteLightingProgram(program_);
  EXPECT_EQ(program_, 0u);
  // The arguments are the count, 1, and the name that was set by hand.
  const std::vector<glrecorder::Call> expected = {{"glDeleteProgramsARB", {1, 9}, ""}};
  EXPECT_EQ(glrecorder::Log(), expected);
}

}  // namespace
