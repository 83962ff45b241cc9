// Draws the text screen in the desktop window with OpenGL: the cells become a 640 x 400
// RGB texture, sent by the text rows that changed and drawn as one quad placed by the
// display mode, with nearest-texel or linear filtering.
//
// Threads: every call is made on the thread whose GL context is current.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/text_screen.hpp"
#include "picture/display_mode.hpp"
#include "render/gl.hpp"

namespace trebolix {

class Renderer {
 public:
  // Needs a current GL context, with GLEW initialised.
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Text rows first..last (1..25).
  struct Rows {
    int first;
    int last;
  };

  // Brings the texture up to the picture of `cells`: only the text rows that differ from
  // the last upload are drawn and sent, one at a time. Returns the rows from the first to
  // the last that changed, if any did.
  std::optional<Rows> upload(const TextScreen::Snapshot& cells);

  // Draws the texture into a window of the given size, where the display mode puts it,
  // black around the picture.
  void draw(DisplayMode mode, int windowWidth, int windowHeight) const;

  // Draws only the band of the window that shows `rows`, and returns it: enough when the
  // window's buffer still holds the frame drawn before and nothing else changed since.
  Viewport drawRows(DisplayMode mode, int windowWidth, int windowHeight, Rows rows) const;

 private:
  // Draws the picture at `area` of the window.
  void drawPicture(const Viewport& area, bool smooth) const;

  GLuint texture_ = 0;
  std::vector<std::uint8_t> rowPixels_;  // one text row of the picture, RGB, being sent
  TextScreen::Snapshot shown_{};         // the cells the texture was drawn from
  bool hasShown_ = false;                // nothing is in the texture before the first upload
};

}  // namespace trebolix
