#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Building GL programs from GLSL bodies, for the 3D renderer and the UI alike: the version
// line of the current context goes first, then `defines`, then each body. Where the driver
// hands out program binaries, the linked program is kept in the folder set with
// SetProgramBinaryFolder and read back on the next launch instead of compiling; a binary the
// driver refuses (a new driver, a damaged file) is compiled again and replaced.
struct ProgramSource {
    std::string_view name;  // for error messages
    std::string_view defines;
    std::string_view vertex;
    std::string_view fragment;
};

// The linked program, or 0 after logging why it does not compile or link.
GLuint BuildProgram(const ProgramSource& source);

// "#version 330 core" on desktop GL, "#version 300 es" on GL ES and WebGL2, with its newline.
const char* ShaderVersionLine(bool desktop);

// Where program binaries are kept (a folder of the game's data folder); empty keeps none.
void SetProgramBinaryFolder(std::filesystem::path folder);
const std::filesystem::path& ProgramBinaryFolder();

// What the binaries did in this process, for tests and measurements.
struct ProgramBinaryCounts {
    int loaded = 0;   // programs read back from a kept binary
    int refused = 0;  // kept binaries the driver did not take, or damaged files
    int stored = 0;   // binaries written after compiling
};
ProgramBinaryCounts ProgramBinaryStats();

}  // namespace engine
