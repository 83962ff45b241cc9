// Draws the text screen with OpenGL: the cells become a 640 x 400 RGB texture, drawn as
// one quad placed by the display mode. The texture is refilled only when the screen's
// version has moved since the last upload, so an idle screen costs no copy and no upload.
//
// Threads: every call is made on the window's thread, with its GL context current.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "console/text_screen.hpp"
#include "platform/display_mode.hpp"

namespace trebolix {

class Renderer {
 public:
  // Needs a current GL context with GLEW initialised.
  explicit Renderer(const TextScreen& screen);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Whether the screen has changed since the texture was last filled.
  [[nodiscard]] bool isStale() const;

  // Refills the texture when stale, then draws the picture into a window of the given
  // size, black around it.
  void draw(DisplayMode mode, int windowWidth, int windowHeight);

 private:
  void upload();

  const TextScreen& screen_;
  GLuint texture_ = 0;
  std::optional<std::uint64_t> uploadedVersion_;  // nothing before the first upload
  TextScreen::Snapshot cells_{};                  // the copy the texture is made from
  std::vector<std::uint8_t> pixels_;              // the picture of cells_, RGB
};

}  // namespace trebolix
