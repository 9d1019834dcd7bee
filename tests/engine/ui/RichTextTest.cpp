// Rich-text captions: nested colour spans, and every malformed shape showing as literal text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace {
// ParseRichText is called without a base colour in these tests, so text outside any colour tag is
// expected in kWhite.
const Color kWhite = Color::White();
const Color kRed = Color::Hex(0xFF0000);
const Color kGreen = Color::Hex(0x00FF00);

// Builds an expected span with italic and size left at their defaults, so a comparison also fails
// if the parser sets either by mistake.
TextSpan S(std::string text, Color c = kWhite, bool bold = false) {
  return TextSpan{std::move(text), c, bold};
}

struct Case {
  const char* name;
  std::string markup;
  std::vector<TextSpan> expected;
};

// Whole vectors are compared, so run boundaries matter: "a<color=red></color>b" must give one span
// "ab", not "a" and "b". In the crossed row the innermost open tag is b when </color> arrives, so
// that closer stays as literal bold text; </b> then matches, and the colour opener, never closed,
// turns back into literal white text joined to "a".
const Case kCases[] = {
    {"empty", "", {}},
    {"plain", "plain", {S("plain")}},
    {"one span", "a<color=#FF0000>b</color>c", {S("a"), S("b", kRed), S("c")}},
    {"lower-case hex", "<color=#ff0000>b</color>", {S("b", kRed)}},
    {"nested spans use a stack",
     "<color=#FF0000>r<color=#00FF00>g</color>r2</color>",
     {S("r", kRed), S("g", kGreen), S("r2", kRed)}},
    {"unclosed tag is literal", "x<color=#FF0000>y", {S("x<color=#FF0000>y")}},
    {"stray closer is literal", "x</color>y", {S("x</color>y")}},
    {"bad hex digits", "<color=#GGGGGG>x</color>", {S("<color=#GGGGGG>x</color>")}},
    {"too few hex digits", "<color=#12>x</color>", {S("<color=#12>x</color>")}},
    {"empty colour value", "<color=>x</color>", {S("<color=>x</color>")}},
    {"rgba hex", "<color=#FF000080>x</color>", {S("x", Color(1, 0, 0, 128 / 255.0f))}},
    {"short hex", "<color=#0F0>x</color>", {S("x", kGreen)}},
    {"named colour", "<color=red>x</color>", {S("x", kRed)}},
    {"unknown colour name", "<color=reddish>x</color>", {S("<color=reddish>x</color>")}},
    {"quoted value", "<color=\"#00FF00\">x</color>", {S("x", kGreen)}},
    {"unknown tag", "<blink>x</blink>", {S("<blink>x</blink>")}},
    {"empty span disappears", "a<color=red></color>b", {S("ab")}},
    {"lone angle brackets", "3<4 and 5>2 <color=red>x</color>", {S("3<4 and 5>2 "), S("x", kRed)}},
    {"crossed tags keep every character",
     "<color=red>a<b>b</color></b>",
     {S("<color=red>a"), S("b</color>", kWhite, true)}},
    {"caption of the area notice",
     "你还需要 <color=#A15431>3</color> 张床来解锁 ",
     {S("你还需要 "), S("3", Color::Hex(0xA15431)), S(" 张床来解锁 ")}},
    {"chinese inside a span", "<color=#00FF00>最大</color>已雇佣", {S("最大", kGreen), S("已雇佣")}},
    {"half-typed tag", "你还需要 <colo", {S("你还需要 <colo")}},
    {"truncated utf-8 byte", "\xE4\xBD<color=red>x</color>", {S("\xE4\xBD"), S("x", kRed)}},
};
}  // namespace

TEST(RichText, ParsesSpansAndFallsBackToLiteralText) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseRichText(c.markup), c.expected);
  }
}

// Reuses the expected spans as the oracle, so a row added to kCases is checked here too. For "one
// span" the joined text is "abc"; for a stray closer it is the markup unchanged.
TEST(RichText, PlainTextNeverLosesNonMarkupCharacters) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string joined;
    for (const TextSpan& s : c.expected) joined += s.text;
    EXPECT_EQ(StripRichText(c.markup), joined);
  }
}

TEST(RichText, SizeBoldItalicNestInsideColour) {
  const auto spans = ParseRichText("<color=red><b>B<i>I</i></b><size=60>S</size></color>");
  // Stops the test on a wrong count, since the indexing below would read past the end.
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[0], (TextSpan{"B", kRed, true, false, 0}));
  EXPECT_EQ(spans[1], (TextSpan{"I", kRed, true, true, 0}));
  // Closing b ends bold but leaves the outer colour, so S is red and not bold.
  EXPECT_EQ(spans[2], (TextSpan{"S", kRed, false, false, 60}));
  EXPECT_EQ(ParseRichText("<size=0>x</size>"), (std::vector<TextSpan>{S("<size=0>x</size>")}));
}

TEST(RichText, Utf8LengthAndPrefixCountCharacters) {
  EXPECT_EQ(utf8::Length(""), 0u);
  // Seven bytes, three characters: each Chinese character takes three bytes.
  EXPECT_EQ(utf8::Length("你好a"), 3u);
  EXPECT_EQ(utf8::Prefix("你好a", 1), "你");
  EXPECT_EQ(utf8::Prefix("你好a", 2), "你好");
  EXPECT_EQ(utf8::Prefix("你好a", 99), "你好a");
  // Broken sequences count byte by byte and are never split into invalid reads.
  EXPECT_EQ(utf8::Length("\xE4\xBD"), 2u);
  // E4 announces a three-byte sequence but only two bytes exist, so each counts alone and a prefix
  // of one keeps just the first.
  EXPECT_EQ(utf8::Prefix("\xE4\xBD", 1), "\xE4");
}

TEST(RichText, TextComponentReparsesWhenTextOrColourChanges) {
  Text t("<color=red>3</color>/5");
  EXPECT_EQ(t.Spans(), (std::vector<TextSpan>{S("3", kRed), S("/5")}));
  // The component colour is only the base: "/5" turns green while the tagged "3" stays red.
  t.SetColor(kGreen);
  EXPECT_EQ(t.Spans(), (std::vector<TextSpan>{S("3", kRed), S("/5", kGreen)}));
  t.SetText("$120");
  EXPECT_EQ(t.Spans(), (std::vector<TextSpan>{S("$120", kGreen)}));
  t.SetText("<color=red>x</color>");
  // The text is kept and only its reading changes, so turning support back on strips the same
  // markup to "x".
  t.SetSupportRichText(false);
  EXPECT_EQ(t.Spans(), (std::vector<TextSpan>{S("<color=red>x</color>", kGreen)}));
  EXPECT_EQ(t.PlainText(), "<color=red>x</color>");
  t.SetSupportRichText(true);
  EXPECT_EQ(t.PlainText(), "x");
}
