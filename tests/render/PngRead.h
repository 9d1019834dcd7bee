// Test helper: reads back the PNGs our writer makes (RGBA 8-bit, filter 0, stored deflate),
// checking every CRC and the Adler sum on the way. Anything else is reported as unsupported.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Png.h"

// Pixels are four bytes each, row after row in file order, with the filter bytes already dropped.
struct DecodedPng {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// Joins the image chunks, unpacks the zlib stream inside them, then strips the filter byte from
// each row. On failure it returns false with the reason in error, and out may be partly filled.
// Pixels are appended to out.rgba, so pass a fresh DecodedPng.
inline bool DecodeStoredPng(const std::vector<std::uint8_t>& f, DecodedPng& out, std::string& error) {
  auto be32 = [&](size_t at) {
    return (std::uint32_t{f[at]} << 24) | (std::uint32_t{f[at + 1]} << 16) | (std::uint32_t{f[at + 2]} << 8) |
           f[at + 3];
  };
  // The comma operator sets the message first and then returns false; the other failures use the
  // same form.
  if (f.size() < 8 || std::memcmp(f.data(), "\x89PNG\r\n\x1a\n", 8) != 0) return error = "not a PNG", false;
  std::vector<std::uint8_t> z;
  size_t pos = 8;
  // A chunk costs 12 bytes besides its data: length, type and CRC, four each. An empty chunk is
  // exactly that long.
  while (pos + 12 <= f.size()) {
    std::uint32_t len = be32(pos);
    std::string type(reinterpret_cast<const char*>(&f[pos + 4]), 4);
    if (pos + 12 + len > f.size()) return error = "chunk past the end", false;
    // The CRC covers the type and the data but not the length, hence len + 4 bytes from the type
    // on.
    if (Png::Crc32(&f[pos + 4], len + 4) != be32(pos + 8 + len)) return error = "bad CRC in " + type, false;
    const std::uint8_t* d = &f[pos + 8];
    if (type == "IHDR") {
      out.width = static_cast<int>(be32(pos + 8));
      out.height = static_cast<int>(be32(pos + 12));
      if (d[8] != 8 || d[9] != 6) return error = "not RGBA8", false;
    } else if (type == "IDAT") {
      // One zlib stream may be split over several chunks at arbitrary points, so the pieces are
      // joined before parsing.
      z.insert(z.end(), d, d + len);
    }
    pos += 12 + len;
  }
  if (z.size() < 6) return error = "no image data", false;
  std::vector<std::uint8_t> raw;
  // Skips the two-byte zlib header.
  size_t p = 2;
  for (;;) {
    if (p + 5 > z.size()) return error = "truncated block", false;
    bool last = z[p] & 1;
    if ((z[p] >> 1) != 0) return error = "compressed block (unsupported)", false;
    // Deflate stores lengths low byte first, unlike the big-endian fields of PNG. The second value
    // must be the bitwise complement of the first.
    size_t n = z[p + 1] | (size_t{z[p + 2]} << 8);
    size_t nn = z[p + 3] | (size_t{z[p + 4]} << 8);
    if ((n ^ 0xffff) != nn) return error = "bad stored length", false;
    raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(p + 5),
               z.begin() + static_cast<std::ptrdiff_t>(p + 5 + n));
    p += 5 + n;
    if (last) break;
  }
  std::uint32_t adler = (std::uint32_t{z[p]} << 24) | (std::uint32_t{z[p + 1]} << 16) |
                        (std::uint32_t{z[p + 2]} << 8) | z[p + 3];
  if (adler != Png::Adler32(raw.data(), raw.size())) return error = "bad Adler sum", false;
  size_t row = static_cast<size_t>(out.width) * 4;
  // For a 200 x 120 image a row is 800 bytes plus its filter byte, so 801 * 120 = 96120 bytes are
  // expected.
  if (raw.size() != (row + 1) * static_cast<size_t>(out.height)) return error = "wrong data size", false;
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* r = &raw[(row + 1) * static_cast<size_t>(y)];
    if (r[0] != 0) return error = "filtered row (unsupported)", false;
    out.rgba.insert(out.rgba.end(), r + 1, r + 1 + row);
  }
  return true;
}

inline bool ReadStoredPng(const std::string& path, DecodedPng& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return error = "cannot open " + path, false;
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<std::uint8_t> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeStoredPng(f, out, error);
}
