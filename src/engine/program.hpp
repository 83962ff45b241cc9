// The program: start-up, the main cycle and its key table, over one ProgramState and the
// console it is given (text screen, key queue, random source, host).
#pragma once

#include "console/console_host.hpp"
#include "console/key_buffer.hpp"
#include "console/random_source.hpp"
#include "console/text_screen.hpp"
#include "engine/program_state.hpp"

namespace trebolix {

// The devices the program draws, reads and draws numbers through. All outlive it.
struct Console {
  TextScreen& screen;
  KeyBuffer& keys;
  RandomSource& random;
  ConsoleHost& host;
};

// The message of the exit path on row 20, in yellow on light grey.
void drawExitMessage(TextScreen& screen);

class Program {
 public:
  explicit Program(Console console) : console_(console) {}

  // The whole life of the program: startUp, then key-wait passes for ever. It ends only
  // through the exit path (the host ends the process) or when the window closes.
  [[noreturn]] void runProgram();

  // Clears the screen, asks for full screen, reseeds, draws and shows the main screen.
  void startUp();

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
  [[noreturn]] void runExitPath();

  Console console_;
  ProgramState state_;
};

}  // namespace trebolix
