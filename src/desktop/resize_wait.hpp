// Frames held while the window system resizes the window.
//
// Entering or leaving full screen resizes the window a moment later, once the window
// system has carried the request out. A frame drawn in between is drawn at the old size,
// shown for an instant and thrown away; at start-up it would delay the first full-screen
// frame by a whole frame's drawing. So frames wait for the new size, but only for a short
// while: a window system may keep the window's size (a window manager that refuses full
// screen), and then the frame is drawn at the size the window has.
#pragma once

#include <chrono>
#include <optional>

namespace trebolix {

struct WindowSize {
  int width;
  int height;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

class ResizeWait {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  static constexpr std::chrono::milliseconds kPatience{250};

  // A resize from `current` to `target` was asked for at `now`. No wait when the window
  // has that size already: no resize would come to end it.
  void expect(WindowSize current, WindowSize target, TimePoint now) {
    if (current == target) {
      pending_.reset();
      return;
    }
    pending_ = Pending{current, now + kPatience};
  }

  // The window was resized to `size`. The size it had when the wait began does not end
  // the wait: the window system reports the size of a new window as it maps it, before it
  // carries the resize out.
  void resized(WindowSize size) {
    if (pending_ && size != pending_->from) {
      pending_.reset();
    }
  }

  // Whether a frame due at `now` waits; ends the wait once its patience has run out.
  [[nodiscard]] bool holdsFrames(TimePoint now) {
    if (pending_ && now >= pending_->deadline) {
      pending_.reset();
    }
    return pending_.has_value();
  }

  // How long the event loop may sleep at `now`, in milliseconds, so that a held frame is
  // drawn when the patience runs out: -1 (no limit) when nothing waits.
  [[nodiscard]] int sleepLimitMs(TimePoint now) const {
    if (!pending_) {
      return -1;
    }
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(pending_->deadline - now).count();
    return left > 0 ? static_cast<int>(left) : 0;
  }

 private:
  struct Pending {
    WindowSize from;
    TimePoint deadline;
  };
  std::optional<Pending> pending_;
};

}  // namespace trebolix
