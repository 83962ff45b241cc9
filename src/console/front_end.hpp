// The seam between the program and whatever shows it: the desktop window, the web page,
// or a test's scripted fake. This is everything that crosses between the two.
//
//   KeyBuffer   the front end stores key presses (storeKey); the program takes them
//               (pollKey, takeKey, waiting).
//   TextScreen  the program writes the cells; the front end reads them (version,
//               copyCells) whenever it draws.
//   FrontEnd    what the program asks of the front end, below.
//   ShownDraw   what the screen shows, as data: the program publishes it (publishDraw)
//               whenever it changes, for front ends that show the draw beyond the picture.
//
// The program runs on a thread of its own (on the web, on the page's one thread, with
// its waits suspended). It never asks the front end whether the window is closing: a
// front end ends the process itself when its window goes.
#pragma once

#include <array>
#include <optional>

namespace trebolix {

struct ShownDraw {
  enum class Screen {
    main,         // the main screen, with the pairs below (and the quick-draw line)
    help,         // the help screen: no draw shown
    exitMessage,  // the exit message and the end prompt: the program is ending
  };
  struct Pair {
    int tramo = 0;  // 1..10
    int rango = 0;  // 1..5, or 1..4 in tramo 10
    friend bool operator==(const Pair&, const Pair&) = default;
  };
  struct QuickNumber {
    char key = 0;     // the key that drew it: 'T', 'F', '4', '5' or '8'
    int highest = 0;  // the draw gives 1..highest
    int number = 0;
    friend bool operator==(const QuickNumber&, const QuickNumber&) = default;
  };

  Screen screen = Screen::main;
  std::array<Pair, 6> pairs{};       // positions 1..6, top to bottom; main screen only
  std::optional<QuickNumber> quick;  // the quick-draw line of row 16, when it shows one

  friend bool operator==(const ShownDraw&, const ShownDraw&) = default;
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Asks for full screen, the picture stretched, without smoothing. The front end makes
  // the switch on its own thread; the call returns at once.
  virtual void switchToFullScreen() = 0;

  // The program has drawn everything it had to draw and has nothing to do until a key
  // arrives: show the text screen as it stands, then return once a key waits in the key
  // queue (at once when one waits already). It returns for nothing else.
  virtual void showScreenAndWaitForKey() = 0;

  // The screen now shows `shown`: a new draw, a quick number, the help screen or the exit
  // message. The front end may show it beside the picture; the picture stays what counts.
  virtual void publishDraw(const ShownDraw& shown) = 0;

  // Ends the process with `exitCode`; the screen need not be shown again first.
  [[noreturn]] virtual void endProcess(int exitCode) = 0;

 protected:
  FrontEnd() = default;
  FrontEnd(const FrontEnd&) = default;
  FrontEnd& operator=(const FrontEnd&) = default;
};

}  // namespace trebolix
