/*
 * Assembles the fragment program's text from a table of lines once, during static initialization,
 * and submits it to the current context. Loading generates an object, binds it and then sends the
 * text, in that order because the text goes to whichever program is bound. The error position is
 * read back afterwards, and a rejected text reaches the caller only through the callback.
 */
#include "view/lighting_program.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "view/arb_entry_points.h"

namespace {

struct ProgramLine {
  std::string_view text;
  // Tabs inside the text are not counted. The first line takes 10 + 13 + 1 = 24 characters with
  // its line feed, so the second starts at offset 24.
  int tabs;  // the run of tab characters after the visible text
};

// Each DP3, RSQ, MUL trio normalises one vector through the shared temp and invLen, so the trios
// must not be interleaved. `zero` holds 1.0 in w: the MAX lines floor colour at 0 but alpha at 1.
constexpr ProgramLine kProgramLines[] = {
    {"!!ARBfp1.0", 13},
    {"", 15},
    {"OUTPUT\toutput = result.color;", 8},
    {"# PARAM\tamb = program.local[1];", 8},
    {"", 15},
    {"PARAM\tzero = { 0.0, 0.0, 0.0, 1.0 };", 6},
    {"PARAM\tnormal = { 0.0, 0.0, 1.0, 1.0 };", 5},
    {"", 15},
    {"TEMP\ttemp, lVect, viewV, halfV, invLen;", 5},
    {"TEMP\tcolor, ambient, diffuse, specular;", 5},
    {"", 15},
    {"DP3\t\ttemp, fragment.texcoord[1], fragment.texcoord[1];", 1},
    {"RSQ\t\tinvLen, temp.x;", 10},
    {"MUL\t\tlVect, fragment.texcoord[1], invLen;", 4},
    {"", 15},
    {"DP3\t\tdiffuse, lVect, normal;", 8},
    {"MUL\t\tdiffuse, diffuse, state.light[0].diffuse;", 3},
    {"MAX\t\tdiffuse, diffuse, zero;", 8},
    {"", 15},
    {"DP3\t\ttemp, fragment.texcoord[2], fragment.texcoord[2];", 1},
    {"RSQ\t\tinvLen, temp.x;", 10},
    {"MUL\t\tviewV, fragment.texcoord[2], invLen;", 4},
    {"", 15},
    {"ADD\t\thalfV, viewV, lVect;", 8},
    {"DP3\t\ttemp, halfV, halfV;", 9},
    {"RSQ\t\tinvLen, temp.x;", 10},
    {"MUL\t\thalfV, halfV, invLen;", 8},
    {"", 15},
    {"DP3\t\tspecular, halfV, normal;", 7},
    {"POW\t\tspecular, specular.r, state.material.shininess.r;", 1},
    {"MUL\t\tspecular, specular, state.light[0].specular;", 2},
    {"MAX\t\tspecular, specular, zero;", 7},
    {"", 15},
    {"MOV\t\tambient, state.lightmodel.scenecolor;", 4},
    {"MAD\t\tcolor, state.material.diffuse, diffuse, ambient;", 1},
    {"MAD\t\tcolor, state.material.specular, specular, color;", 1},
    {"ADD\t\toutput, state.material.emission, color;", 4},
    {"", 15},
    {"END", 15},
};

std::string BuildProgramText() {
  std::string text;
  for (const ProgramLine& line : kProgramLines) {
    text.append(line.text);
    text.append(static_cast<std::size_t>(line.tabs), '\t');
    text.push_back('\n');
  }
  return text;
}

// "Error : line=<position>\r\n" and the text from the reported offset on. The offset is
// clamped to the text, so a position outside it never reads past the end.
std::string ErrorMessage(int position, const std::string& text) {
  char heading[64];
  std::snprintf(heading, sizeof heading, "Error : line=%d\r\n", position);
  // Position -5 gives offset 0 and the whole text; one past the end gives text.size(), where
  // substr returns an empty string instead of throwing.
  const auto offset = static_cast<std::size_t>(std::clamp<long long>(position, 0, static_cast<long long>(text.size())));
  return heading + text.substr(offset);
}

}  // namespace

const std::string g_fragmentProgram = BuildProgramText();

void LoadLightingProgram(unsigned int& program, const std::string& text,
                         const ShowErrorFunction& showError) {
  arb::glGenProgramsARB(1, &program);
  arb::glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, program);
  arb::glProgramStringARB(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB,
                          static_cast<GLsizei>(text.size()), text.data());
  // Starting at -1, the value for no error, means a query that writes nothing counts as success.
  GLint errorPosition = -1;
  glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &errorPosition);
  if (errorPosition != -1) showError(ErrorMessage(errorPosition, text));
}

void LoadLightingProgram(unsigned int& program, const ShowErrorFunction& showError) {
  LoadLightingProgram(program, g_fragmentProgram, showError);
}

void DeleteLightingProgram(unsigned int& program) {
  // With 0 the entry point is not touched, so a repeated call does nothing.
  if (program != 0) arb::glDeleteProgramsARB(1, &program);
  program = 0;
}
