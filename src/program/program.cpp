#include "program/program.hpp"

#include <array>
#include <string_view>

#include "console/end_program.hpp"
#include "engine/quick_draw.hpp"
#include "engine/rango_draw.hpp"
#include "engine/tramo_draw.hpp"
#include "screens/exit_message.hpp"
#include "screens/help_screen.hpp"
#include "screens/main_screen.hpp"
#include "screens/quick_draw_line.hpp"

namespace trebolix {
namespace {

enum class Command { fullDraw, rangoRedraw, quickDraw, help, exit };

struct KeyCommand {
  std::string_view keys;  // the one-character key texts that select it
  Command command;
};

// Looked up top to bottom; the first entry that holds lastKey acts. The quick-draw keys
// (T, t, F, f, 4, 5 and 8) are listed with their draws.
constexpr std::array kKeyTable{
    KeyCommand{"\x20", Command::fullDraw},     // Space
    KeyCommand{"\x0D", Command::rangoRedraw},  // Enter
    KeyCommand{"", Command::quickDraw},       KeyCommand{"Aa", Command::help},
    KeyCommand{"Ss", Command::exit},
};

bool selects(const KeyCommand& entry, const std::string& key) {
  if (entry.command == Command::quickDraw) {
    return quickDrawOfKey(key).has_value();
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

bool leavesHelp(const std::string& key) {
  return key == "V" || key == "v";
}

}  // namespace

void Program::runProgram() {
  startUp();
  runKeyWait();
}

void Program::runKeyWait() {
  for (;;) {
    if (!runPass()) {
      waitForKeyIfNoneWaits();
    }
  }
}

void Program::startUp() {
  resetProgramState(state_);
  devices_.screen.clearScreen();
  frontEnd_.switchToFullScreen();
  devices_.random.reseedFromClock();
  runFullDraw();
  showMainScreen();
}

bool Program::runPass() {
  drawSpacePrompt(devices_.screen);
  state_.lastKey = devices_.keys.pollKey();
  drawEnterAndExitPrompts(devices_.screen);
  if (dispatchKey()) {
    return true;
  }
  drawQuickDrawLegend(devices_.screen);
  return false;
}

bool Program::dispatchKey() {
  const KeyCommand* entry = findCommand(state_.lastKey);
  if (entry == nullptr) {
    return false;
  }
  switch (entry->command) {
    case Command::fullDraw:
      resetProgramState(state_);
      runFullDraw();
      showMainScreen();
      break;
    case Command::rangoRedraw:
      runRangoRedraw(state_, devices_.random);
      showMainScreen();
      break;
    case Command::quickDraw:
      runQuickDraw();
      break;
    case Command::help:
      showHelpScreen();
      showMainScreen();
      break;
    case Command::exit:
      runExitPath();
  }
  return true;
}

void Program::runFullDraw() {
  runTramoDraw(state_, devices_.random);
  runRangoDraw(state_, devices_.random);
}

void Program::showMainScreen() {
  trebolix::showMainScreen(state_, devices_.screen);
  publishDraw(ShownDraw::Screen::main);
}

void Program::runQuickDraw() {
  if (const auto draw = quickDrawOfKey(state_.lastKey)) {
    const float result = drawQuickNumber(*draw, state_, devices_.random);
    drawQuickDrawLine(*draw, result, devices_.screen);
    publishDraw(ShownDraw::Screen::main,
                ShownDraw::QuickNumber{quickDrawKey(*draw), quickDrawRange(*draw),
                                       static_cast<int>(result)});
  }
}

void Program::publishDraw(ShownDraw::Screen screen, std::optional<ShownDraw::QuickNumber> quick) {
  ShownDraw shown{.screen = screen, .pairs = {}, .quick = quick};
  if (screen == ShownDraw::Screen::main) {
    for (int position = 1; position <= kPositions; ++position) {
      shown.pairs[static_cast<std::size_t>(position - 1)] = {
          static_cast<int>(at(state_.tramos, static_cast<float>(position))),
          static_cast<int>(at(state_.rangos, static_cast<float>(position)))};
    }
  }
  frontEnd_.publishDraw(shown);
}

void Program::showHelpScreen() {
  drawHelpText(devices_.screen);
  publishDraw(ShownDraw::Screen::help);
  // The help screen's own key wait: the prompt is repainted and one key polled per pass
  // until V or v; like the main cycle's, its idle passes would change nothing.
  for (;;) {
    drawHelpPrompt(devices_.screen);
    state_.lastKey = devices_.keys.pollKey();
    if (leavesHelp(state_.lastKey)) {
      return;
    }
    waitForKeyIfNoneWaits();
  }
}

void Program::runExitPath() {
  drawExitMessage(devices_.screen);
  publishDraw(ShownDraw::Screen::exitMessage);
  endProgram(devices_.screen, devices_.keys, frontEnd_);
}

void Program::waitForKeyIfNoneWaits() {
  if (devices_.keys.waiting() == 0) {
    frontEnd_.showScreenAndWaitForKey();
  }
}

}  // namespace trebolix
