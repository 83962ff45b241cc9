// When the window draws a frame and when it refills the screen's texture: only after
// something changed, so an idle screen costs no copy, no upload and no redraw.
#pragma once

#include <cstdint>
#include <optional>

namespace trebolix {

class FrameSchedule {
 public:
  // The screen at `screenVersion` is not the one in the texture.
  [[nodiscard]] bool needsUpload(std::uint64_t screenVersion) const {
    return uploadedVersion_ != screenVersion;
  }
  // A frame is due: the screen moved on or the window changed since the last frame.
  [[nodiscard]] bool needsFrame(std::uint64_t screenVersion) const {
    return windowChanged_ || needsUpload(screenVersion);
  }

  // The texture now holds the screen as it was at `screenVersion`.
  void uploaded(std::uint64_t screenVersion) { uploadedVersion_ = screenVersion; }
  // The window was resized or exposed, or its display mode changed.
  void windowChanged() { windowChanged_ = true; }
  // A frame was drawn.
  void drawn() { windowChanged_ = false; }

 private:
  std::optional<std::uint64_t> uploadedVersion_;  // nothing before the first upload
  bool windowChanged_ = true;                     // the first frame is always due
};

}  // namespace trebolix
