// How a cell's character code looks in a terminal. The window's font reads the codes
// 0..255 as Latin-1 (picture/font.hpp), and so does this table, so that a terminal shows
// what the window shows:
//
//   codes          in a UTF-8 locale                  otherwise (ASCII)
//   32..126        the ASCII character                the same
//   161..255       U+00A1..U+00FF, but 173 (soft      an ASCII stand-in: the letter
//                  hyphen, which some terminals draw  without its accent (A for 192..197,
//                  zero-width) as "-"                 n for 241), or a look-alike (! for
//                                                     161, o for 176, x for 215, ? where
//                                                     there is none: 188..191)
//   0..31, 127..160  a blank: the font has no glyph for them
//
// The screens print printable ASCII only; the rest of the table is there because the
// text screen holds any code.
#pragma once

#include <cstdint>
#include <string_view>

namespace trebolix {

enum class CharacterSet { utf8, ascii };

// The bytes that show `code`: one or two.
std::string_view terminalCharacter(std::uint8_t code, CharacterSet set);

// Whether `code` shows as a blank, whose foreground colour cannot be seen.
bool showsBlank(std::uint8_t code);

}  // namespace trebolix
