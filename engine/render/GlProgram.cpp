#include "engine/render/GlProgram.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace gl {
namespace {
// A cached binary: this header, then the driver's bytes. `key` covers the sources and the driver
// strings, so a new driver or a changed shader never loads an old binary.
struct BinaryHeader {
  char magic[4];
  std::uint32_t layout;
  std::uint32_t format;
  std::uint32_t length;
  std::uint64_t key;
};
constexpr char kMagic[4] = {'T', 'W', 'P', 'B'};
constexpr std::uint32_t kLayout = 1;
// Far above any program of ours (a few tens of KB): a larger length is a damaged file.
constexpr std::uint32_t kMaxBinary = 16u << 20;

std::uint64_t Fnv(std::uint64_t h, std::string_view s) {
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return (h ^ 0xff) * 1099511628211ull;  // a separator, so "ab"+"c" and "a"+"bc" differ
}

std::string_view GlText(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}

bool DriverOffersBinaries() {
  if (epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_get_program_binary")) return false;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
}

bool FormatOffered(GLenum format) {
  GLint n = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &n);
  if (n <= 0) return false;
  std::vector<GLint> formats(static_cast<size_t>(n));
  glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, formats.data());
  for (GLint f : formats)
    if (static_cast<GLenum>(f) == format) return true;
  return false;
}

GLuint LoadBinary(const std::filesystem::path& file, std::uint64_t key) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  BinaryHeader h{};
  in.read(reinterpret_cast<char*>(&h), sizeof h);
  if (!in || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.layout != kLayout || h.key != key ||
      h.length == 0 || h.length > kMaxBinary || !FormatOffered(h.format))
    return 0;
  std::vector<char> bytes(h.length);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return 0;
  GLuint p = glCreateProgram();
  glProgramBinary(p, h.format, bytes.data(), static_cast<GLsizei>(bytes.size()));
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  // A driver may refuse a binary it wrote itself (an update, other settings): it raises an error
  // or leaves the program unlinked, and the sources are compiled instead.
  if (glGetError() != GL_NO_ERROR || !ok) {
    glDeleteProgram(p);
    Log::Debug("shaders: the driver refused ", file.string(), "; compiling from source");
    return 0;
  }
  return p;
}

void SaveBinary(const std::filesystem::path& file, GLuint program, std::uint64_t key) {
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0 || static_cast<std::uint32_t>(length) > kMaxBinary) return;
  std::vector<char> bytes(static_cast<size_t>(length));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, bytes.data());
  if (glGetError() != GL_NO_ERROR || written <= 0) return;
  BinaryHeader h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.layout = kLayout;
  h.format = format;
  h.length = static_cast<std::uint32_t>(written);
  h.key = key;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Written aside and renamed: two games starting at once, or a kill mid-write, never leave half a
  // binary under the real name.
  const std::filesystem::path tmp = file.string() + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(bytes.data(), written);
    if (!out) {
      out.close();
      std::filesystem::remove(tmp, ec);
      Log::Debug("shaders: cannot keep a binary in ", file.parent_path().string());
      return;
    }
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) std::filesystem::remove(tmp, ec);
}

GLuint Compile(GLenum type, const char* src, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint CompileAndLink(const char* vs, const char* fs, bool retrievable, std::string& error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  if (retrievable) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // A shader still attached is only marked for deletion and keeps its compiled form for the
  // program's lifetime; detached, the driver frees it and the program keeps only its linked code.
  glDetachShader(p, v);
  glDetachShader(p, f);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}
}  // namespace

GLuint BuildProgram(const char* vs, const char* fs, std::string& error, const ProgramCache& cache) {
  const bool cached = !cache.dir.empty() && !cache.name.empty() && DriverOffersBinaries();
  if (!cached) return CompileAndLink(vs, fs, false, error);
  std::uint64_t key = 14695981039346656037ull;
  for (std::string_view part : {std::string_view(vs), std::string_view(fs), GlText(GL_VENDOR),
                                GlText(GL_RENDERER), GlText(GL_VERSION), GlText(GL_SHADING_LANGUAGE_VERSION)})
    key = Fnv(key, part);
  const std::filesystem::path file = cache.dir / (cache.name + ".bin");
  if (GLuint p = LoadBinary(file, key)) return p;
  GLuint p = CompileAndLink(vs, fs, true, error);
  if (p) SaveBinary(file, p, key);
  return p;
}
}  // namespace gl
