// The web page's clock: the counter as everywhere (performance.now()), and local time as
// the browser reads it, in its time zone.
//
// Read through the C library, local time makes the runtime first work out the names of
// the time zone, which the browser takes milliseconds over at the program's start; the
// program needs the time of day alone.
#pragma once

#include <cstdint>

#include "console/clock.hpp"

namespace trebolix {

class BrowserClock final : public Clock {
 public:
  [[nodiscard]] std::int64_t milliseconds() const override;
  [[nodiscard]] std::int64_t localMillisecondOfDay() const override;
};

}  // namespace trebolix
