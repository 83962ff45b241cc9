#include "engine/program.hpp"

#include <array>

#include "console/end_program.hpp"
#include "engine/rango_draw.hpp"
#include "engine/tramo_draw.hpp"
#include "screens/help_screen.hpp"
#include "screens/main_screen.hpp"
#include "screens/quick_draws.hpp"

namespace trebolix {
namespace {

enum class Command { kFullDraw, kRangoRedraw, kQuickDraw, kHelp, kExit };

struct KeyCommand {
  std::string_view keys;  // the one-character key texts that select it
  Command command;
};

// Looked up top to bottom; the first entry that holds lastKey acts. The quick-draw keys
// (T, t, F, f, 4, 5 and 8) are listed with their draws.
constexpr std::array kKeyTable{
    KeyCommand{"\x20", Command::kFullDraw},     // Space
    KeyCommand{"\x0D", Command::kRangoRedraw},  // Enter
    KeyCommand{"", Command::kQuickDraw},       KeyCommand{"Aa", Command::kHelp},
    KeyCommand{"Ss", Command::kExit},
};

bool selects(const KeyCommand& entry, const std::string& key) {
  if (entry.command == Command::kQuickDraw) {
    return isQuickDrawKey(key);
  }
  // Whole texts only: no key, an extended key or a longer text matches nothing here.
  return key.size() == 1 && entry.keys.find(key.front()) != std::string_view::npos;
}

const KeyCommand* findCommand(const std::string& key) {
  for (const KeyCommand& entry : kKeyTable) {
    if (selects(entry, key)) {
      return &entry;
    }
  }
  return nullptr;
}

constexpr std::string_view kExitMessage = " !! Presiona cualquier tecla para salir !! ";

}  // namespace

void drawExitMessage(TextScreen& screen) {
  screen.setColours(14, 7);
  screen.moveCursor(20, 4);
  screen.printText(kExitMessage, true);
}

void Program::runProgram() {
  startUp();
  for (;;) {
    runPass();
  }
}

void Program::startUp() {
  resetProgramState(state_);
  console_.screen.clearScreen();
  console_.host.switchToFullScreen();
  console_.random.reseedFromClock();
  runFullDraw();
  showMainScreen(state_, console_.screen);
}

bool Program::runPass() {
  drawSpacePrompt(console_.screen);
  state_.lastKey = console_.keys.pollKey();
  drawEnterAndExitPrompts(console_.screen);
  if (dispatchKey()) {
    return true;
  }
  drawQuickDrawLegend(console_.screen);
  return false;
}

bool Program::dispatchKey() {
  const KeyCommand* entry = findCommand(state_.lastKey);
  if (entry == nullptr) {
    return false;
  }
  switch (entry->command) {
    case Command::kFullDraw:
      resetProgramState(state_);
      runFullDraw();
      showMainScreen(state_, console_.screen);
      break;
    case Command::kRangoRedraw:
      runRangoRedraw(state_, console_.random);
      showMainScreen(state_, console_.screen);
      break;
    case Command::kQuickDraw:
      runQuickDraw(state_.lastKey, state_, console_.screen, console_.random);
      break;
    case Command::kHelp:
      showHelpScreen(state_, console_.screen, console_.keys);
      showMainScreen(state_, console_.screen);
      break;
    case Command::kExit:
      runExitPath();
  }
  return true;
}

void Program::runFullDraw() {
  runTramoDraw(state_, console_.random);
  runRangoDraw(state_, console_.random);
}

void Program::runExitPath() {
  drawExitMessage(console_.screen);
  endProgram(console_.screen, console_.keys, console_.host);
}

}  // namespace trebolix
