#include "web/browser_clock.hpp"

#include <emscripten/emscripten.h>

namespace trebolix {

namespace {

// clang-format off
EM_JS(double, browserLocalMillisecondOfDay, (), {
  const now = new Date();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 +
         now.getMilliseconds();
});
// clang-format on

}  // namespace

std::int64_t BrowserClock::milliseconds() const {
  return static_cast<std::int64_t>(emscripten_get_now());
}

std::int64_t BrowserClock::localMillisecondOfDay() const {
  return static_cast<std::int64_t>(browserLocalMillisecondOfDay());
}

}  // namespace trebolix
