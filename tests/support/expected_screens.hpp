// The program's finished screens, written out cell run by cell run from the layout the
// player sees (row, first column, colours, text), independently of the drawing code.
#pragma once

#include <array>
#include <string_view>

#include "support/screen_picture.hpp"

namespace trebolix::test {

using Results = std::array<int, 6>;  // positions 1..6

// The main screen after it is built and one key-wait pass in which no key acted.
ExpectedScreen expectedMainScreen(const Results& tramos, const Results& rangos,
                                  std::string_view contactAddress);

// The help screen after its text and the first return prompt.
ExpectedScreen expectedHelpScreen();

// Row 16 after a quick draw by the key ("T", "F", "4", "5" or "8") with this result, laid
// over whatever the row held.
void putQuickDrawLine(ExpectedScreen& screen, char key, int result);

// The exit message of row 20, and the end prompt of row 25 in yellow on light grey.
void putExitMessage(ExpectedScreen& screen);
void putEndPrompt(ExpectedScreen& screen);

}  // namespace trebolix::test
