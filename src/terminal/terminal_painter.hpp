// The text screen as the bytes that make a terminal show it at its top left, and the
// message that stands in for it on a terminal too small for it.
//
// The painter remembers what the terminal shows and writes only the cells that look
// different: per row, from the first such cell to the last (two changes far apart on
// one row are two runs, each after a cursor move), with a colour change only where the
// colours differ from the last cell written. A blank's foreground cannot be seen: it is
// neither set nor a change. The first frame, and the first after forgetShown, clear the
// terminal and write every cell. A frame is one string, for one write.
//
// Colours: the palette's exact colours as 24-bit SGR where the terminal has them,
// otherwise the 16 standard SGR colours (foregrounds 30..37 and 90..97, backgrounds
// 40..47), which the terminal shows in its own shades. The blink bit is not shown, as
// in the window.
#pragma once

#include <optional>
#include <string>

#include "console/text_screen.hpp"
#include "terminal/screen_characters.hpp"

namespace trebolix {

enum class ColourMode { trueColour, sixteen };

// Shown while the terminal is smaller than the text screen, cut to the terminal's width.
inline constexpr std::string_view kTooSmallMessage = "Se necesitan 80 x 25: agrande la ventana";

class TerminalPainter {
 public:
  TerminalPainter(ColourMode colours, CharacterSet characters)
      : colours_(colours), characters_(characters) {}

  // The bytes that bring the terminal from what it shows to `cells`; empty when nothing
  // changed.
  std::string paint(const TextScreen::Snapshot& cells);

  // The terminal cleared, with the message on its first row, cut to `columns`.
  std::string tooSmall(int columns);

  // What the terminal shows is no longer known (its size changed): the next frame clears
  // it and writes every cell.
  void forgetShown() { shownKnown_ = false; }

 private:
  void clear(std::string& out);
  void writeRun(const TextScreen::Snapshot& cells, int row, int first, int last, std::string& out);
  void setColours(Cell cell, std::string& out);
  void appendColour(int colour, bool background, std::string& out) const;

  ColourMode colours_;
  CharacterSet characters_;
  TextScreen::Snapshot shown_{};
  bool shownKnown_ = false;
  // The colours the terminal writes with now, where known (not after a clear, which
  // leaves the terminal's own default colours).
  std::optional<int> foreground_;
  std::optional<int> background_;
};

}  // namespace trebolix
