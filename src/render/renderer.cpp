#include "render/renderer.hpp"

#include "picture/picture.hpp"

namespace trebolix {

Renderer::Renderer() : rowPixels_(kPictureRowBytes) {
  glActiveTexture(GL_TEXTURE0);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kPictureWidth, kPictureHeight, 0, GL_RGB, GL_UNSIGNED_BYTE,
               nullptr);
}

Renderer::~Renderer() {
  glDeleteTextures(1, &texture_);
}

std::optional<Renderer::Rows> Renderer::upload(const TextScreen::Snapshot& cells) {
  std::optional<Rows> changed;
  glBindTexture(GL_TEXTURE_2D, texture_);
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    if (hasShown_ && sameRow(cells, shown_, row)) {
      continue;
    }
    rasterizeRow(cells, row, rowPixels_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, (row - 1) * kCellHeight, kPictureWidth, kCellHeight,
                    GL_RGB, GL_UNSIGNED_BYTE, rowPixels_.data());
    changed = Rows{changed ? changed->first : row, row};
  }
  shown_ = cells;
  hasShown_ = true;
  return changed;
}

void Renderer::draw(DisplayMode mode, int windowWidth, int windowHeight) const {
  glViewport(0, 0, windowWidth, windowHeight);
  glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
  glClear(GL_COLOR_BUFFER_BIT);
  drawPicture(pictureViewport(mode, windowWidth, windowHeight), isSmoothed(mode));
}

Viewport Renderer::drawRows(DisplayMode mode, int windowWidth, int windowHeight, Rows rows) const {
  const Viewport area = pictureViewport(mode, windowWidth, windowHeight);
  const Viewport band = rowsViewport(area, rows.first, rows.last, windowWidth, windowHeight);
  // Only the picture changes in the band: the black around it is black already, and is
  // not cleared again (a clear limited to a box costs the software renderer more code
  // than the draw).
  glEnable(GL_SCISSOR_TEST);
  glScissor(band.x, band.y, band.width, band.height);
  drawPicture(area, isSmoothed(mode));
  glDisable(GL_SCISSOR_TEST);
  return band;
}

void Renderer::drawPicture(const Viewport& area, bool smooth) const {
  glViewport(area.x, area.y, area.width, area.height);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // The fixed-function pipeline, which every desktop OpenGL has: on the software renderer
  // a shader program would page in its shader compiler too, 2.7 MiB more of resident
  // memory for the same picture.
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  // The texture's first row is the screen's top row, so t = 0 goes at the top.
  glBegin(GL_TRIANGLE_STRIP);
  glTexCoord2f(0.0F, 1.0F);
  glVertex2f(-1.0F, -1.0F);
  glTexCoord2f(1.0F, 1.0F);
  glVertex2f(1.0F, -1.0F);
  glTexCoord2f(0.0F, 0.0F);
  glVertex2f(-1.0F, 1.0F);
  glTexCoord2f(1.0F, 0.0F);
  glVertex2f(1.0F, 1.0F);
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

}  // namespace trebolix
