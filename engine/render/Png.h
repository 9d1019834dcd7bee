// A small PNG writer for screenshots: 8-bit RGBA, no filtering, deflate "stored" blocks (no
// compression library needed), with the CRC-32 and Adler-32 checksums the format asks for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Png {
 public:
  /// `rgba` holds width * height * 4 bytes, top row first.
  static std::vector<std::uint8_t> Encode(int width, int height, const std::uint8_t* rgba);
  /// Encodes and writes; false with `error` set when the file cannot be written.
  static bool Write(const std::string& path, int width, int height, const std::uint8_t* rgba,
                    std::string& error);

  static std::uint32_t Crc32(const std::uint8_t* data, size_t size, std::uint32_t crc = 0);
  static std::uint32_t Adler32(const std::uint8_t* data, size_t size, std::uint32_t adler = 1);
};
