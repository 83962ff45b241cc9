#include "terminal/screen_characters.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "picture/font.hpp"

namespace trebolix {
namespace {

bool glyphIsBlank(std::uint8_t code) {
  const GlyphRows rows = glyph(code);
  return std::all_of(rows.begin(), rows.end(), [](std::uint8_t row) { return row == 0; });
}

// The code point of one UTF-8 character of one or two bytes.
char32_t codePointOf(std::string_view text) {
  if (text.size() == 1) {
    return static_cast<unsigned char>(text[0]);
  }
  return (static_cast<char32_t>(text[0] & 0x1F) << 6) | static_cast<char32_t>(text[1] & 0x3F);
}

// Where the window's font draws a glyph, a UTF-8 terminal shows that code's Latin-1
// character; where the font draws nothing, a blank.
TEST(ScreenCharactersTest, Utf8ShowsWhatTheWindowsFontShows) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const auto c = static_cast<std::uint8_t>(code);
    const std::string_view shown = terminalCharacter(c, CharacterSet::utf8);
    ASSERT_TRUE(shown.size() == 1 || shown.size() == 2);
    const char32_t point = codePointOf(shown);
    if (glyphIsBlank(c)) {
      EXPECT_EQ(point, U' ');
      EXPECT_TRUE(showsBlank(c));
    } else if (code == 0xAD) {
      EXPECT_EQ(point, U'-') << "the soft hyphen, which terminals may draw zero-width";
    } else {
      EXPECT_EQ(point, static_cast<char32_t>(code));
      EXPECT_EQ(showsBlank(c), code == ' ');
    }
  }
}

TEST(ScreenCharactersTest, AsciiShowsPrintableAsciiAndStandIns) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const auto c = static_cast<std::uint8_t>(code);
    const std::string_view shown = terminalCharacter(c, CharacterSet::ascii);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_GE(shown[0], ' ');
    EXPECT_LE(shown[0], '~');
    if (code >= ' ' && code <= '~') {
      EXPECT_EQ(shown[0], static_cast<char>(code));
    }
    EXPECT_EQ(shown[0] == ' ', showsBlank(c) || code == 0xA0);
  }
  // A few stand-ins a Spanish text would need.
  EXPECT_EQ(terminalCharacter(0xF1, CharacterSet::ascii), "n");  // n with tilde
  EXPECT_EQ(terminalCharacter(0xE1, CharacterSet::ascii), "a");  // a with acute
  EXPECT_EQ(terminalCharacter(0xBF, CharacterSet::ascii), "?");  // inverted ?
  EXPECT_EQ(terminalCharacter(0xA1, CharacterSet::ascii), "!");  // inverted !
  EXPECT_EQ(terminalCharacter(0xC9, CharacterSet::ascii), "E");  // E with acute
}

}  // namespace
}  // namespace trebolix
