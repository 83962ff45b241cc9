#include "console/end_program.hpp"

#include <cstdlib>

namespace trebolix {

void drawEndPrompt(TextScreen& screen) {
  screen.setScrollRegion(TextScreen::kRows, TextScreen::kRows);
  screen.moveCursor(TextScreen::kRows, 1);
  screen.lineFeed();
  screen.printText(kEndPrompt, false);
}

void endProgram(TextScreen& screen, KeyBuffer& keys, ConsoleHost& host) {
  drawEndPrompt(screen);

  // Only a key pressed after the prompt is shown ends the program.
  StoredKey discarded;
  while (keys.takeKey(discarded)) {
  }
  StoredKey pressed;
  while (!keys.takeKey(pressed)) {
    host.sleepFor(kEndPollInterval);
  }
  host.exitProcess(0);
  std::abort();  // not reached: a host that failed to end the process must not go on
}

}  // namespace trebolix
