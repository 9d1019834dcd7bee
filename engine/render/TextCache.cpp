#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"

namespace {
// Sizes are clamped so a runaway scale never asks the font for a giant or zero face.
constexpr int kMinPx = 6;
constexpr int kMaxPx = 220;

bool LookUpCjkFont(std::string& path, int& index) {
  if (!FcInit()) return false;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei:lang=zh-cn"));
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  bool ok = false;
  if (match) {
    FcChar8* file = nullptr;
    FcCharSet* cs = nullptr;
    // The game's captions are Chinese by default: a font without CJK characters would show boxes.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch && FcCharSetHasChar(cs, 0x91d1) &&
        FcCharSetHasChar(cs, 0x4e2d)) {
      path = reinterpret_cast<const char*>(file);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
      ok = true;
    }
    FcPatternDestroy(match);
  }
  return ok;
}

constexpr int kFirstPx = 32;

TTF_Font* OpenFace(const std::string& path, int index) {
  TTF_Font* f = TTF_OpenFontIndex(path.c_str(), kFirstPx, index);
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  return f;
}

// fontconfig reads its configuration and caches on the first lookup, and opening the CJK face
// parses a multi-megabyte file: both are done once for the process, early and on any thread
// (Prefetch), and the first TextCache takes the open face.
struct FontAnswer {
  std::once_flag once;
  bool found = false;
  std::string path;
  int index = 0;
  std::mutex handOver;
  TTF_Font* face = nullptr;  // opened ahead, with a TTF_Init of its own; nullptr once taken
};
FontAnswer& Answer() {
  static FontAnswer a;
  std::call_once(a.once, [] {
    a.found = LookUpCjkFont(a.path, a.index);
    if (a.found && TTF_Init() == 0) {
      a.face = OpenFace(a.path, a.index);
      if (!a.face) TTF_Quit();
    }
  });
  return a;
}

/// The face opened ahead, or nullptr when another cache took it (or it could not be opened).
TTF_Font* TakePreparedFace() {
  FontAnswer& a = Answer();
  std::lock_guard<std::mutex> lock(a.handOver);
  return std::exchange(a.face, nullptr);
}

bool FindCjkFont(std::string& path, int& index) {
  const FontAnswer& a = Answer();
  if (!a.found) return false;
  path = a.path;
  index = a.index;
  return true;
}
}  // namespace

void TextCache::Prefetch() {
  Answer();
}

struct TextCache::Impl {
  std::string path;
  int index = 0;
  bool ttfUp = false;
  // One face for every size, style and outline, set on demand: opening the CJK face again for
  // each would parse a multi-megabyte file every time and keep a copy of its tables per face.
  // Rendered runs are kept as textures, so a change of setting costs only glyphs drawn anew.
  TTF_Font* font = nullptr;
  int px = kFirstPx, style = 0, outline = 0;
  struct Entry {
    TextTexture tex;
    std::uint64_t lastUsed = 0;
  };
  std::unordered_map<std::string, Entry> textures;
  std::uint64_t frame = 0;

  TTF_Font* Font(int wantPx, bool bold, int wantOutline, bool italic = false) {
    if (!font) return nullptr;
    wantPx = std::clamp(wantPx, kMinPx, kMaxPx);
    const int wantStyle = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    if (px != wantPx) {
      TTF_SetFontSize(font, wantPx);
      px = wantPx;
    }
    if (style != wantStyle) {
      TTF_SetFontStyle(font, wantStyle);
      style = wantStyle;
    }
    if (outline != wantOutline) {
      TTF_SetFontOutline(font, wantOutline);
      outline = wantOutline;
    }
    return font;
  }
};

TextCache::TextCache() : m(std::make_unique<Impl>()) {}

TextCache::~TextCache() {
  for (auto& [k, e] : m->textures) glDeleteTextures(1, &e.tex.texture);
  if (m->font) TTF_CloseFont(m->font);
  if (m->ttfUp) TTF_Quit();
}

bool TextCache::Init(std::string& error) {
  if (!FindCjkFont(m->path, m->index)) {
    error = "no font with Chinese characters found through fontconfig; install fonts-wqy-microhei";
    return false;
  }
  m->font = TakePreparedFace();  // comes with its own TTF_Init
  if (!m->font) {
    if (TTF_Init() != 0) {
      error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
      return false;
    }
    m->ttfUp = true;
    m->font = OpenFace(m->path, m->index);
  }
  m->ttfUp = true;
  if (!m->font) {
    error = "cannot open the font " + m->path + ": " + TTF_GetError();
    return false;
  }
  Log::Info("text: ", m->path);
  return true;
}

const std::string& TextCache::fontPath() const {
  return m->path;
}

int TextCache::Measure(std::string_view text, int px, bool bold, bool italic) {
  TTF_Font* f = m->Font(px, bold, 0, italic);
  if (!f || text.empty()) return 0;
  std::string s(text);
  int w = 0, h = 0;
  TTF_SizeUTF8(f, s.c_str(), &w, &h);
  return w;
}

int TextCache::LineHeight(int px) {
  TTF_Font* f = m->Font(px, false, 0);
  return f ? TTF_FontHeight(f) : px;
}

const TextTexture* TextCache::Get(std::string_view text, int px, bool bold, int outline, bool italic) {
  if (text.empty()) return nullptr;
  px = std::clamp(px, kMinPx, kMaxPx);
  std::string key =
      std::to_string(px) + (bold ? "b" : "r") + (italic ? "i" : "") + std::to_string(outline) + ":";
  key.append(text);
  auto it = m->textures.find(key);
  if (it != m->textures.end()) {
    it->second.lastUsed = m->frame;
    return it->second.tex.texture ? &it->second.tex : nullptr;
  }
  Impl::Entry& e = m->textures[key];
  e.lastUsed = m->frame;
  TTF_Font* f = m->Font(px, bold, outline, italic);
  if (!f) return nullptr;
  std::string s(text);
  SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surf) {
    Log::Warning("text: cannot render a caption of ", s.size(), " bytes: ", TTF_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(surf);
  if (!rgba) return nullptr;
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  e.tex = {tex, rgba->w, rgba->h, TTF_FontAscent(f)};
  SDL_FreeSurface(rgba);
  return &e.tex;
}

void TextCache::Trim(int frames) {
  ++m->frame;
  for (auto it = m->textures.begin(); it != m->textures.end();) {
    if (m->frame - it->second.lastUsed > static_cast<std::uint64_t>(frames)) {
      if (it->second.tex.texture) glDeleteTextures(1, &it->second.tex.texture);
      it = m->textures.erase(it);
    } else {
      ++it;
    }
  }
}
