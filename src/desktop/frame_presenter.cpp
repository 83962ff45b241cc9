#include "desktop/frame_presenter.hpp"

#include <GL/glew.h>
// GLEW's headers come before any other GL header.
#include <GL/glxew.h>

namespace trebolix {

FramePresenter::FramePresenter()
    : display_(glXGetCurrentDisplay()),
      drawable_(glXGetCurrentDrawable()),
      presentsRegions_(GLXEW_MESA_copy_sub_buffer && glXCopySubBufferMESA != nullptr) {}

void FramePresenter::presentWhole(int windowWidth, int windowHeight) const {
  glXCopySubBufferMESA(display_, drawable_, 0, 0, windowWidth, windowHeight);
}

void FramePresenter::presentRegion(const Viewport& region) const {
  glXCopySubBufferMESA(display_, drawable_, region.x, region.y, region.width, region.height);
}

}  // namespace trebolix
