/*
 * Turns a character code into the bytes that draw it by indexing a table built at compile time.
 * Both columns have an entry for every 8-bit code, so a lookup needs no range check, and the
 * returned views point into static storage that lasts the whole run.
 */
#include "terminal/screen_characters.hpp"

#include <array>

namespace trebolix {
namespace {

constexpr int kCodes = 256;
constexpr std::uint8_t kFirstLatin1 = 0xA1;
constexpr std::uint8_t kSoftHyphen = 0xAD;

// The ASCII stand-ins of 0xA0..0xFF, sixteen a line.
constexpr std::string_view kAsciiStandIns =
    " !cL*Y|S\"ca<--r-"
    "o+23'uP.,1o>????"
    "AAAAAAACEEEEIIII"
    "DNOOOOOxOUUUUYPs"
    "aaaaaaaceeeeiiii"
    "dnooooo/ouuuuypy";
static_assert(kAsciiStandIns.size() == 96);

struct Shown {
  std::array<char, 2> bytes{};
  std::uint8_t length = 0;

  [[nodiscard]] std::string_view text() const { return {bytes.data(), length}; }
};

struct CharacterTable {
  std::array<Shown, kCodes> utf8{};
  std::array<Shown, kCodes> ascii{};
};

constexpr bool isPrintableAscii(int code) {
  return code >= 0x20 && code <= 0x7E;
}

constexpr CharacterTable makeTable() {
  CharacterTable table;
  for (int code = 0; code < kCodes; ++code) {
    auto& utf8 = table.utf8[static_cast<std::size_t>(code)];
    auto& ascii = table.ascii[static_cast<std::size_t>(code)];
    if (isPrintableAscii(code)) {
      utf8 = Shown{{static_cast<char>(code), 0}, 1};
      ascii = utf8;
    } else if (code >= kFirstLatin1) {
      // The string starts at 0xA0, although that code itself becomes a blank, so the offset is not
      // kFirstLatin1: 0xF1 takes index 81, 'n'.
      ascii = Shown{{kAsciiStandIns[static_cast<std::size_t>(code - 0xA0)], 0}, 1};
      // The lead byte carries the code's top two bits and the second byte the low six: 0xE9 gives
      // 0xC3 0xA9.
      utf8 = code == kSoftHyphen ? Shown{{'-', 0}, 1}
                                 : Shown{{static_cast<char>(0xC0 | (code >> 6)),
                                          static_cast<char>(0x80 | (code & 0x3F))},
                                         2};
    } else {
      utf8 = Shown{{' ', 0}, 1};
      ascii = utf8;
    }
  }
  return table;
}

constexpr CharacterTable kTable = makeTable();

}  // namespace

std::string_view terminalCharacter(std::uint8_t code, CharacterSet set) {
  const auto& column = set == CharacterSet::utf8 ? kTable.utf8 : kTable.ascii;
  return column[code].text();
}

// Must agree with the codes for which makeTable stores a space, 0xA0 included.
bool showsBlank(std::uint8_t code) {
  return code == ' ' || (!isPrintableAscii(code) && code < kFirstLatin1);
}

}  // namespace trebolix
