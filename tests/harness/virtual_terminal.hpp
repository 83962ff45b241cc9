// A real terminal emulator in memory (libvterm), fed the bytes a program writes, and read
// back as the text screen's cells: what a person would see in the terminal.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/text_screen.hpp"

struct VTerm;
struct VTermScreen;

namespace trebolix::e2e {

class VirtualTerminal {
 public:
  VirtualTerminal(int rows, int columns, bool utf8);
  ~VirtualTerminal();
  VirtualTerminal(const VirtualTerminal&) = delete;
  VirtualTerminal& operator=(const VirtualTerminal&) = delete;

  void feed(std::string_view bytes);
  void resize(int rows, int columns);

  // What the terminal answered to the program's queries since the last call.
  std::string takeReplies();

  // The top left 80 x 25 cells (blank beyond a smaller terminal): each character's code
  // (its code point when below 256, else '?'), and its colours as the palette's indexes,
  // from the 16 SGR colours or from exact 24-bit colours. A colour of neither kind (the
  // terminal's default, or a 24-bit colour off the palette) sets the blink bit, which the
  // program never shows, so that such a cell matches no expected screen (a blank's
  // foreground, which cannot be seen, excepted).
  [[nodiscard]] TextScreen::Snapshot cells() const;

  // Row 1.. of the whole terminal as text (blanks included).
  [[nodiscard]] std::string rowText(int row) const;
  // Whether a cell has the terminal's default colours, as one never written to does.
  [[nodiscard]] bool hasDefaultColours(int row, int column) const;

  [[nodiscard]] bool cursorVisible() const { return cursorVisible_; }
  [[nodiscard]] bool onAlternateScreen() const { return alternateScreen_; }
  [[nodiscard]] int rows() const { return rows_; }
  [[nodiscard]] int columns() const { return columns_; }

  // For libvterm's callbacks.
  void setCursorVisible(bool visible) { cursorVisible_ = visible; }
  void setAlternateScreen(bool on) { alternateScreen_ = on; }
  void addReply(std::string_view bytes) { replies_ += bytes; }

 private:
  VTerm* terminal_;
  VTermScreen* screen_;
  int rows_;
  int columns_;
  bool cursorVisible_ = true;
  bool alternateScreen_ = false;
  std::string replies_;
};

}  // namespace trebolix::e2e
