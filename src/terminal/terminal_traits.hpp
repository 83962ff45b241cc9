// What the program learns of its terminal before it takes it: whether there is one it can
// draw on, and what it can show and send, from the environment the terminal sets.
#pragma once

#include "terminal/key_decoder.hpp"
#include "terminal/screen_characters.hpp"
#include "terminal/terminal_painter.hpp"

namespace trebolix {

struct TerminalTraits {
  ColourMode colours = ColourMode::sixteen;       // 24-bit where COLORTERM is truecolor or 24bit
  CharacterSet characters = CharacterSet::ascii;  // UTF-8 in a UTF-8 locale
  InputEncoding input = InputEncoding::other;     // the same
  // Ask for the kitty keyboard protocol and xterm's modifyOtherKeys, which tell Ctrl+M,
  // Enter and Ctrl+Enter apart. Not on the Linux console (TERM linux), which has neither.
  bool asksForKeyProtocols = true;

  friend bool operator==(const TerminalTraits&, const TerminalTraits&) = default;
};

// Why the program cannot run here, as the one line it prints; nullptr when it can. It
// needs a terminal on both standard input and standard output, and a TERM that names one
// able to move the cursor (set, and not "dumb").
const char* terminalProblem(bool inputIsTerminal, bool outputIsTerminal, const char* term);

// `term` and `colourTerm` are TERM and COLORTERM, nullptr when unset.
TerminalTraits traitsOf(const char* term, const char* colourTerm, bool utf8Locale);

// Whether the locale of the environment (LC_ALL, LC_CTYPE, LANG) uses UTF-8: by the C
// library's reading of it, or by its name where the system lacks that locale.
bool localeIsUtf8();

// The traits of the terminal of this process's environment.
TerminalTraits traitsOfEnvironment();

}  // namespace trebolix
