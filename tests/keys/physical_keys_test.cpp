#include "keys/physical_keys.hpp"

#include <gtest/gtest.h>

#include <string>

namespace trebolix {
namespace {

using enum PhysicalKey;

// The keys of the four rows of a PC keyboard have consecutive scan codes, and the other
// names of a place find the same key.
TEST(PhysicalKeysTest, TheRowsOfLettersAndDigitsHaveTheirScanCodesAndNames) {
  struct Row {
    std::string typed;
    int firstScanCode;
    std::string xkbRow;  // "AE" for the digits' row, with places numbered from 01
  };
  const Row rows[] = {{"1234567890", 2, "AE"},
                      {"qwertyuiop", 16, "AD"},
                      {"asdfghjkl", 30, "AC"},
                      {"zxcvbnm", 44, "AB"}};
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < row.typed.size(); ++i) {
      const char c = row.typed[i];
      const PhysicalKey key = physicalKeyOfCharacter(static_cast<char32_t>(c));
      EXPECT_EQ(scanCodeOf(key), row.firstScanCode + static_cast<int>(i)) << c;
      const std::string code = c >= 'a' ? std::string("Key") + static_cast<char>(c - 'a' + 'A')
                                        : std::string("Digit") + c;
      EXPECT_EQ(physicalKeyOfCode(code), key) << code;
      const std::string place = (i < 9 ? "0" : "") + std::to_string(i + 1);
      EXPECT_EQ(physicalKeyOfXkbName(row.xkbRow + place), key) << c;
      if (c >= 'a') {
        EXPECT_EQ(physicalKeyOfCharacter(static_cast<char32_t>(c - 'a' + 'A')), key) << c;
      }
    }
  }
}

TEST(PhysicalKeysTest, NamesOfOtherKeysAndUnknownNames) {
  struct Case {
    const char* code;
    const char* xkbName;
    PhysicalKey key;
    int scanCode;
  };
  const Case cases[] = {
      {"Enter", "RTRN", enter, 28},
      {"NumpadEnter", "KPEN", numpadEnter, 28},
      {"Space", "SPCE", space, 57},
      {"Escape", "ESC", escape, 1},
      {"Backquote", "TLDE", backquote, 41},
      {"IntlBackslash", "LSGT", intlBackslash, 86},
      {"F12", "FK12", f12, 88},
      {"Delete", "DELE", del, 83},
      {"Numpad7", "KP7", numpad7, 71},
      {"ArrowRight", "RGHT", arrowRight, 77},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(physicalKeyOfCode(c.code), c.key) << c.code;
    EXPECT_EQ(physicalKeyOfXkbName(c.xkbName), c.key) << c.xkbName;
    EXPECT_EQ(scanCodeOf(c.key), c.scanCode) << c.code;
  }
  EXPECT_EQ(physicalKeyOfCode("ShiftLeft"), unknown);
  EXPECT_EQ(physicalKeyOfCode("keya"), unknown);
  EXPECT_EQ(physicalKeyOfXkbName("I253"), unknown);
  EXPECT_EQ(physicalKeyOfCharacter(U'ñ'), unknown);
  EXPECT_EQ(physicalKeyOfCharacter(0), unknown);
  EXPECT_EQ(scanCodeOf(unknown), 0);
}

}  // namespace
}  // namespace trebolix
