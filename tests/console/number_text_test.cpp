#include "console/number_text.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace trebolix {
namespace {

TEST(NumberTextTest, WritesValuesAsTheProgramPrintsThem) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {1.0f, " 1"},
      {9.0f, " 9"},
      {10.0f, " 10"},
      {49.0f, " 49"},
      {-2.0f, "-2"},
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {0.1f, " .1"},
      {1.0f / 3.0f, " .3333333"},
      {2.5f, " 2.5"},
      {1234567.0f, " 1234567"},
      {10'000'000.0f, " 1E+07"},
      {12'345'678.0f, " 1.234568E+07"},
      {0.000001f, " .000001"},
      {0.00000001f, " 1E-08"},
      {0.00000025f, " 2.5E-07"},
      {1e20f, " 1E+20"},
      {-1.5e-30f, "-1.5E-30"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numberText(c.value), c.text) << "value " << c.value;
  }
}

TEST(NumberTextTest, NeverPrintedSpecialValuesStillGiveText) {
  EXPECT_EQ(numberText(std::numeric_limits<float>::infinity()), " inf");
  EXPECT_EQ(numberText(-std::numeric_limits<float>::infinity()), "-inf");
  EXPECT_EQ(numberText(std::numeric_limits<float>::quiet_NaN()), " nan");
}

TEST(CharTextTest, IsTheOneCharacterTextOfItsCode) {
  EXPECT_EQ(charText(32), " ");
  EXPECT_EQ(charText(13), "\r");
  EXPECT_EQ(charText(0).size(), 1u);
  EXPECT_EQ(static_cast<unsigned char>(charText(241)[0]), 241);
}

TEST(CharTextTest, TextsCompareWholeAndCaseForCase) {
  EXPECT_NE(charText('A'), charText('a'));
  EXPECT_NE(charText('S'), std::string("S "));
  EXPECT_NE(std::string(1, '\0') + "\x1F", charText('S'));
}

}  // namespace
}  // namespace trebolix
