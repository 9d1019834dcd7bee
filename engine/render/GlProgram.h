// Small helpers for GL shader programs shared by the 3D pass and the HUD pass. Only .cpp files
// of engine/render include this (it pulls in the GL headers).
#pragma once

#include <epoxy/gl.h>

#include <filesystem>
#include <string>

namespace gl {
/// Where linked programs are kept between runs: `dir` empty keeps none. `name` names the file of
/// one program (one file a program, so a changed shader replaces its old binary).
struct ProgramCache {
  std::filesystem::path dir;
  std::string name;
};

/// Compiles and links a program; 0 with `error` set on failure. With a cache, a binary the driver
/// gave for the same sources, driver and version on an earlier run is loaded instead (compiling
/// GLSL is the dearest step of a software driver's start); a missing, stale or damaged binary
/// means a compile from source and a fresh binary written. The cache never makes a build fail.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error,
                    const ProgramCache& cache = {});
}  // namespace gl
