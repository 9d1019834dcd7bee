// Design note: parsing runs in two passes. The first cuts the markup into literal runs and
// candidate tags; the second pairs each closer with the innermost open tag of the same kind.
// A closer that does not match the innermost open tag, and an opener still open at the end,
// fall back to literal text. That keeps the output a pure function of the input: no tag can
// swallow the rest of a caption, and the reader always sees every character that is not markup.
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <utility>

namespace {

enum class TagKind { None, Color, Bold, Italic, Size };
enum class TokenKind { Literal, Open, Close };

// raw is a view into the markup passed to ParseRichText, so tokens must not outlive that string.
// matched starts false and is set by Match; an opener or closer that keeps it false is printed
// from raw as ordinary text.
struct Token {
  TokenKind kind = TokenKind::Literal;
  TagKind tag = TagKind::None;
  std::string_view raw;
  Color color;
  int size = 0;
  bool matched = false;
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast through unsigned char matters because std::tolower is undefined for negative values,
  // which bytes of UTF-8 text become where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view StripQuotes(std::string_view v) {
  // Both ends must carry the same quote mark, so "red" in quotes gives red, while a single quote
  // mark or a mixed pair stays as it is and fails later as a value.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// Parses the inside of <...>; a token of kind Literal means "not a tag we know".
Token ParseTag(std::string_view inner) {
  Token t;
  if (inner.empty()) return t;
  const bool closing = inner.front() == '/';
  if (closing) inner.remove_prefix(1);
  const size_t eq = inner.find('=');
  // With no '=' eq is npos and substr takes the whole text. Case is folded but spaces are not
  // trimmed, so <B> is a tag and <b > is literal.
  const std::string name = Lower(inner.substr(0, eq));
  const std::string_view value = eq == std::string_view::npos ? std::string_view{} : inner.substr(eq + 1);

  if (closing) {
    // A closer takes no value: </color=red> stays literal.
    if (eq != std::string_view::npos) return t;
    if (name == "color")
      t.tag = TagKind::Color;
    else if (name == "b")
      t.tag = TagKind::Bold;
    else if (name == "i")
      t.tag = TagKind::Italic;
    else if (name == "size")
      t.tag = TagKind::Size;
    if (t.tag != TagKind::None) t.kind = TokenKind::Close;
    return t;
  }
  if ((name == "b" || name == "i") && eq == std::string_view::npos) {
    t.kind = TokenKind::Open;
    t.tag = name == "b" ? TagKind::Bold : TagKind::Italic;
  } else if (name == "color" && eq != std::string_view::npos) {
    // A refused colour leaves kind at Literal, so the whole tag is shown as typed.
    if (ParseHtmlColor(StripQuotes(value), t.color)) {
      t.kind = TokenKind::Open;
      t.tag = TagKind::Color;
    }
  } else if (name == "size" && eq != std::string_view::npos) {
    const std::string_view v = StripQuotes(value);
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The number must use up the whole value: for 12px from_chars stops at p, end falls short and
    // the tag stays literal. Overflow is caught by ec, and 0 or 1001 by the range test.
    if (ec == std::errc{} && end == v.data() + v.size() && n > 0 && n <= 1000) {
      t.kind = TokenKind::Open;
      t.tag = TagKind::Size;
      t.size = n;
    }
  }
  return t;
}

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> tokens;
  // Start of the literal run not yet emitted. It moves only when a known tag is cut out, so lone
  // brackets and unknown tags stay inside the surrounding run.
  size_t literalStart = 0;
  auto flushLiteral = [&](size_t end) {
    // Skips the empty run between two adjacent tags or at either end of the text.
    if (end > literalStart)
      tokens.push_back(Token{TokenKind::Literal, TagKind::None, s.substr(literalStart, end - literalStart)});
  };
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '<') {
      ++i;
      continue;
    }
    const size_t close = s.find('>', i + 1);
    const size_t nextOpen = s.find('<', i + 1);
    // A '<' counts as a tag start only if its '>' comes before another '<'. In "a < b <i>" the
    // bracket at 2 meets the one at 6 before the '>' at 8, so it is text and the scan goes on to
    // find <i>.
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      ++i;  // a lone '<' stays part of the literal run
      continue;
    }
    Token tag = ParseTag(s.substr(i + 1, close - i - 1));
    if (tag.kind == TokenKind::Literal) {
      i = close + 1;  // unknown tag: keep it in the literal run
      continue;
    }
    flushLiteral(i);
    tag.raw = s.substr(i, close - i + 1);
    tokens.push_back(tag);
    i = close + 1;
    literalStart = i;
  }
  flushLiteral(s.size());
  return tokens;
}

// Works as a stack of open tags, by index. In <b><i></b></i> the </b> finds <i> innermost and is
// left unmatched without popping anything; </i> then pairs with <i>. <b> and </b> are shown as
// text, the latter in italics. An opener that is never closed likewise blocks the closers of the
// tags around it.
void Match(std::vector<Token>& tokens) {
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.kind == TokenKind::Open) {
      open.push_back(i);
    } else if (t.kind == TokenKind::Close && !open.empty() && tokens[open.back()].tag == t.tag) {
      t.matched = true;
      tokens[open.back()].matched = true;
      open.pop_back();
    }
  }
}

struct NamedColor {
  const char* name;
  std::uint32_t rgb;
};
// Names must be lower case, since the lookup folds only the input. The array size must equal the
// number of entries: a spare element would hold a null name, which the lookup would compare with a
// std::string.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

}  // namespace

bool ParseHtmlColor(std::string_view text, Color& out) {
  if (text.empty()) return false;
  if (text.front() != '#') {
    const std::string name = Lower(text);
    for (const NamedColor& c : kNamedColors)
      if (name == c.name) {
        out = Color::Hex(c.rgb);
        return true;
      }
    return false;
  }
  text.remove_prefix(1);
  const size_t n = text.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  std::array<int, 8> d{};
  // out is written only after every digit has passed, which is what leaves it untouched on
  // failure.
  for (size_t i = 0; i < n; ++i)
    if ((d[i] = HexDigit(text[i])) < 0) return false;
  // Alpha keeps its 255 when the text gives three or six digits, so those colours are opaque.
  std::array<int, 4> bytes{255, 255, 255, 255};
  if (n <= 4) {
    // Multiplying by 17 doubles the digit: a is 10, and 10 * 17 = 170 = 0xaa, so #abc equals
    // #aabbcc.
    for (size_t i = 0; i < n; ++i) bytes[i] = d[i] * 17;
  } else {
    // Two digits make one byte: ff8000 gives 15 * 16 + 15 = 255, 8 * 16 + 0 = 128 and 0.
    for (size_t i = 0; i < n / 2; ++i) bytes[i] = d[2 * i] * 16 + d[2 * i + 1];
  }
  out = Color(bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f);
  return true;
}

std::vector<TextSpan> ParseRichText(std::string_view markup, Color baseColor) {
  std::vector<Token> tokens = Tokenize(markup);
  Match(tokens);

  std::vector<TextSpan> spans;
  // Stack of styles, with the text field left empty. The bottom entry is the base style and is
  // never popped, so styles.back() is always valid.
  std::vector<TextSpan> styles{TextSpan{{}, baseColor}};
  auto append = [&](std::string_view text) {
    if (text.empty()) return;
    const TextSpan& st = styles.back();
    // Extending the last span when the style is equal makes a<b></b>b a single span "ab", as the
    // empty bold pair adds no text.
    if (!spans.empty() && spans.back().color == st.color && spans.back().bold == st.bold &&
        spans.back().italic == st.italic && spans.back().size == st.size) {
      spans.back().text.append(text);
      return;
    }
    spans.push_back(TextSpan{std::string(text), st.color, st.bold, st.italic, st.size});
  };
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::Literal || !t.matched) {
      append(t.raw);
    } else if (t.kind == TokenKind::Open) {
      // Starts from a copy of the enclosing style, so a nested tag changes one property and
      // inherits the rest.
      TextSpan st = styles.back();
      switch (t.tag) {
        case TagKind::Color:
          st.color = t.color;
          break;
        case TagKind::Bold:
          st.bold = true;
          break;
        case TagKind::Italic:
          st.italic = true;
          break;
        case TagKind::Size:
          st.size = t.size;
          break;
        case TagKind::None:
          break;
      }
      styles.push_back(st);
    } else if (styles.size() > 1) {
      // Match pairs tags strictly nested, so the top entry is the one this closer's opener pushed,
      // and popping it restores the style from before that opener.
      styles.pop_back();
    }
  }
  return spans;
}

std::string StripRichText(std::string_view markup) {
  std::string out;
  // The base colour is left at its default because it affects only styling, not which characters
  // survive.
  for (const TextSpan& s : ParseRichText(markup)) out += s.text;
  return out;
}

namespace utf8 {
namespace {
// Bytes taken by the character starting at s[i]; malformed input advances by one byte.
size_t CharBytes(std::string_view s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  size_t n = 1;
  // The lead byte gives the expected length. Continuation bytes, 0xC0, 0xC1 and anything above
  // 0xF4 cannot start a character and keep length 1.
  if (b >= 0xF0 && b <= 0xF4)
    n = 4;
  else if (b >= 0xE0)
    n = (b <= 0xEF) ? 3 : 1;
  else if (b >= 0xC2 && b <= 0xDF)
    n = 2;
  // A sequence cut off by the end of the string counts byte by byte, which also keeps the loop
  // below within bounds.
  if (n == 1 || i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}
}  // namespace

std::size_t Length(std::string_view s) {
  std::size_t count = 0;
  for (size_t i = 0; i < s.size(); i += CharBytes(s, i)) ++count;
  return count;
}

std::string_view Prefix(std::string_view s, std::size_t count) {
  size_t i = 0;
  // Stops at the end of s, so a count beyond its length returns the whole text. The result is a
  // view into s and lives no longer than its buffer.
  for (std::size_t c = 0; c < count && i < s.size(); ++c) i += CharBytes(s, i);
  return s.substr(0, i);
}
}  // namespace utf8
