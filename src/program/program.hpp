// The program: start-up, the main cycle with its key table, the help screen's key loop
// and the exit path, over one ProgramState and the devices it is given.
#pragma once

#include "console/devices.hpp"
#include "console/front_end.hpp"
#include "engine/program_state.hpp"

#include <optional>

namespace trebolix {

class Program {
 public:
  // The devices the program draws on, reads keys from and draws numbers with, and the
  // front end that shows them; both outlive the program.
  Program(Devices& devices, FrontEnd& frontEnd) : devices_(devices), frontEnd_(frontEnd) {}

  // The whole life of the program: startUp, then runKeyWait. It ends only through the
  // exit path (the front end ends the process) or when the front end's window closes.
  [[noreturn]] void runProgram();

  // Clears the screen, asks for full screen, reseeds, draws and shows the main screen.
  void startUp();

  // The main cycle's key wait, for ever: a loop of passes that never sleeps. Once a pass
  // in which no key acted leaves no key waiting, every pass after it would redraw the
  // same cells and poll nothing until a key arrives; instead of running them, the program
  // asks the front end to show the screen and wait for a key.
  [[noreturn]] void runKeyWait();

  // One pass of the key wait: the Space prompt, one poll, the Enter and exit prompts,
  // the dispatch, and the quick-draw legend when no key acted. Returns whether a key
  // acted.
  bool runPass();

  // Runs the first entry of the key table that equals lastKey; reports whether one did.
  bool dispatchKey();

  [[nodiscard]] const ProgramState& state() const { return state_; }
  ProgramState& state() { return state_; }

 private:
  void runFullDraw();
  void showMainScreen();
  void runQuickDraw();
  void showHelpScreen();
  [[noreturn]] void runExitPath();
  // The front end's wait, when no key waits.
  void waitForKeyIfNoneWaits();

  // Tells the front end what the screen shows now.
  void publishDraw(ShownDraw::Screen screen, std::optional<ShownDraw::QuickNumber> quick = {});

  Devices& devices_;
  FrontEnd& frontEnd_;
  ProgramState state_;
};

}  // namespace trebolix
