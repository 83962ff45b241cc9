#include "terminal/terminal_traits.hpp"

#include <gtest/gtest.h>

#include <string>

namespace trebolix {
namespace {

TEST(TerminalTraitsTest, TheProgramNeedsATerminalOnBothSidesAndAUsableTerm) {
  struct Case {
    bool input;
    bool output;
    const char* term;
    bool runs;
  };
  const Case cases[] = {
      {true, true, "xterm-256color", true}, {true, true, "linux", true},
      {false, true, "xterm", false},        {true, false, "xterm", false},
      {true, true, "dumb", false},          {true, true, "", false},
      {true, true, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("input ") + (c.input ? "a terminal" : "not") + ", output " +
                 (c.output ? "a terminal" : "not") + ", TERM " + (c.term ? c.term : "unset"));
    const char* problem = terminalProblem(c.input, c.output, c.term);
    EXPECT_EQ(problem == nullptr, c.runs);
    if (problem != nullptr) {
      const std::string line = problem;
      EXPECT_EQ(line.rfind("trebolix-terminal: ", 0), 0U);
      EXPECT_EQ(line.find('\n'), std::string::npos);
    }
  }
}

TEST(TerminalTraitsTest, ColoursCharactersAndKeyProtocolsFollowTheEnvironment) {
  struct Case {
    const char* term;
    const char* colourTerm;
    bool utf8Locale;
    TerminalTraits expected;
  };
  const Case cases[] = {
      {"xterm-256color",
       "truecolor",
       true,
       {ColourMode::trueColour, CharacterSet::utf8, InputEncoding::utf8, true}},
      {"xterm",
       "24bit",
       false,
       {ColourMode::trueColour, CharacterSet::ascii, InputEncoding::other, true}},
      {"xterm",
       "TrueColor",
       true,
       {ColourMode::trueColour, CharacterSet::utf8, InputEncoding::utf8, true}},
      {"xterm",
       nullptr,
       true,
       {ColourMode::sixteen, CharacterSet::utf8, InputEncoding::utf8, true}},
      {"xterm", "yes", true, {ColourMode::sixteen, CharacterSet::utf8, InputEncoding::utf8, true}},
      {"linux",
       nullptr,
       true,
       {ColourMode::sixteen, CharacterSet::utf8, InputEncoding::utf8, false}},
      {"linux",
       nullptr,
       false,
       {ColourMode::sixteen, CharacterSet::ascii, InputEncoding::other, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + ", COLORTERM " + (c.colourTerm ? c.colourTerm : "unset") +
                 (c.utf8Locale ? ", UTF-8" : ", not UTF-8"));
    EXPECT_EQ(traitsOf(c.term, c.colourTerm, c.utf8Locale), c.expected);
  }
}

TEST(TerminalTraitsTest, TheLocaleSaysWhetherItUsesUtf8) {
  struct Case {
    const char* lang;
    bool utf8;
  };
  // C.UTF-8 is always there; a UTF-8 locale the system lacks is known by its name.
  for (const Case c : {Case{"C.UTF-8", true}, Case{"C", false}, Case{"POSIX", false},
                       Case{"xx_YY.utf8", true}, Case{"xx_YY.ISO-8859-1", false}}) {
    SCOPED_TRACE(c.lang);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(localeIsUtf8(), c.utf8);
  }
  unsetenv("LANG");
}

}  // namespace
}  // namespace trebolix
