// Small helpers for GL shader programs shared by the 3D pass and the HUD pass. Only .cpp files
// of engine/render include this (it pulls in the GL headers).
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace gl {
/// Compiles and links a program; 0 with `error` set on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);
}  // namespace gl
