// The per-pixel Blinn-Phong lighting program (!!ARBfp1.0) and its loading and deletion on
// the current context.
//
// Inputs: fragment.texcoord[1] and [2] carry the light's and the eye's positions resolved
// along the surface point's tangent frame (not normalised); the normal is (0, 0, 1) in
// that frame. Colours come from light 0, the material and the light model's scene colour.
#pragma once

#include <functional>
#include <string>

// The program text: 39 lines, each its visible text, a run of tabs and a line feed.
extern const std::string g_fragmentProgram;

using ShowErrorFunction = std::function<void(const std::string& message)>;

// Creates a program object into `program`, binds it to GL_FRAGMENT_PROGRAM_ARB and hands it
// `text`. When the assembler reports an error position, `showError` receives
// "Error : line=<position>\r\n" followed by the text from that offset on; the program
// stays created and bound either way. Needs the fragment-program entry points.
void LoadLightingProgram(unsigned int& program, const std::string& text,
                         const ShowErrorFunction& showError);

// The same with g_fragmentProgram.
void LoadLightingProgram(unsigned int& program, const ShowErrorFunction& showError);

// Deletes `program` when it is not 0, then sets it to 0.
void DeleteLightingProgram(unsigned int& program);
