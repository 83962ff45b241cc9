// The help screen: how to use the program with the printed bet sheet. V or v leaves it.
#pragma once

#include "console/key_buffer.hpp"
#include "console/text_screen.hpp"
#include "engine/program_state.hpp"

namespace trebolix {

// Clears the screen in the current colours, draws the help text, then repaints the
// return prompt and polls one key per pass until "V" or "v" (left in lastKey).
void showHelpScreen(ProgramState& state, TextScreen& screen, KeyBuffer& keys);

// The help text after clearing in the current colours (the program enters help in 1/7).
void drawHelpText(TextScreen& screen);

// Row 23: the prompt to go back.
void drawHelpPrompt(TextScreen& screen);

}  // namespace trebolix
