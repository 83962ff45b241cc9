// Draws the text screen with OpenGL: the cells become a 640 x 400 RGB texture, drawn as
// one quad placed by the display mode, with nearest-texel or linear filtering.
//
// Threads: every call is made on the window's thread, with its GL context current.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "console/text_screen.hpp"
#include "platform/display_mode.hpp"

namespace trebolix {

class Renderer {
 public:
  // Needs a current GL context with GLEW initialised.
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Refills the texture with the picture of `cells`.
  void upload(const TextScreen::Snapshot& cells);

  // Draws the texture into a window of the given size, black around the picture.
  void draw(DisplayMode mode, int windowWidth, int windowHeight) const;

 private:
  GLuint texture_ = 0;
  std::vector<std::uint8_t> pixels_;  // the picture being uploaded, RGB
};

}  // namespace trebolix
