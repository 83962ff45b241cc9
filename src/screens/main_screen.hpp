// The main screen: the six tramo and rango pairs framed by the title, the rules, the key
// prompts, the quick-draw legend and the footer.
#pragma once

#include <string_view>

#include "console/text_screen.hpp"
#include "engine/program_state.hpp"

namespace trebolix {

// Clears the screen and draws it whole from the tramos and rangos of positions 1..6,
// with the contact address the program was built with.
// Leaves the cursor on row 20, column 1, in 15/7.
void showMainScreen(ProgramState& state, TextScreen& screen);

// The same with another contact address (at most 25 characters).
void showMainScreen(ProgramState& state, TextScreen& screen, std::string_view contactAddress);

// Row 12. Leaves the cursor on row 13, column 1, in 0/15.
void drawSpacePrompt(TextScreen& screen);

// Rows 13 and 18. Leaves the cursor on row 19, column 1, in 1/7: the colours in which the
// help screen clears the screen.
void drawEnterAndExitPrompts(TextScreen& screen);

// Rows 14 and 15. Leaves the cursor on row 16, column 1, in 1/7.
void drawQuickDrawLegend(TextScreen& screen);

}  // namespace trebolix
