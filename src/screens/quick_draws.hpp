// The quick draws: T, F, 4, 5 and 8 each draw one number and show it on row 16.
#pragma once

#include <string_view>

#include "console/random_source.hpp"
#include "console/text_screen.hpp"
#include "engine/program_state.hpp"

namespace trebolix {

// Whether the key text selects a quick draw ("T", "t", "F", "f", "4", "5" or "8").
bool isQuickDrawKey(std::string_view key);

// Draws the key's number into its result in the state and shows its line on row 16.
// Does nothing for a key that is no quick-draw key.
void runQuickDraw(std::string_view key, ProgramState& state, TextScreen& screen,
                  RandomSource& random);

// The line of row 16 for the key with the given result, without drawing a number.
void drawQuickDrawLine(std::string_view key, float result, TextScreen& screen);

}  // namespace trebolix
