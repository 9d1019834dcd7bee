// Our PNG writer: checksums against known values, and a decode of what it writes (stored
// deflate blocks are simple enough to read back here) to prove the pixels survive.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/Png.h"
#include "tests/render/PngRead.h"

TEST(Png, ChecksumsMatchKnownValues) {
  const char* s = "123456789";
  auto* p = reinterpret_cast<const std::uint8_t*>(s);
  EXPECT_EQ(Png::Crc32(p, 9), 0xcbf43926u);
  EXPECT_EQ(Png::Adler32(p, 9), 0x091e01deu);
  const char* w = "Wikipedia";
  EXPECT_EQ(Png::Adler32(reinterpret_cast<const std::uint8_t*>(w), 9), 0x11e60398u);
  EXPECT_EQ(Png::Crc32(nullptr, 0), 0u);
}

TEST(Png, WhatIsWrittenDecodesToTheSamePixels) {
  // Big enough to need several stored blocks (more than 65535 bytes of rows).
  struct Case {
    int w, h;
  };
  for (Case c : {Case{1, 1}, Case{3, 2}, Case{200, 120}}) {
    std::vector<std::uint8_t> px(static_cast<size_t>(c.w * c.h * 4));
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
    std::vector<std::uint8_t> file = Png::Encode(c.w, c.h, px.data());
    ASSERT_EQ(std::memcmp(file.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    DecodedPng d;
    std::string error;
    ASSERT_TRUE(DecodeStoredPng(file, d, error)) << error;
    EXPECT_EQ(d.width, c.w);
    EXPECT_EQ(d.height, c.h);
    EXPECT_EQ(d.rgba, px);
  }
}

TEST(Png, WriteReportsAnUnwritablePath) {
  std::uint8_t px[4] = {1, 2, 3, 4};
  std::string error;
  EXPECT_FALSE(Png::Write("/nonexistent-dir/x.png", 1, 1, px, error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}
