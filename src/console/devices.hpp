// The devices of one run of the program, made when the process starts and kept until it
// ends: the time of day, aligned with the given clock once, as they are made; the one
// random source; the text screen; the key queue. Every entry point makes one on the
// system's clock, a test on a fake one.
#pragma once

#include "console/clock.hpp"
#include "console/key_buffer.hpp"
#include "console/random_source.hpp"
#include "console/text_screen.hpp"

namespace trebolix {

struct Devices {
  explicit Devices(const Clock& clock) : dayClock(clock) {}
  Devices(const Devices&) = delete;
  Devices& operator=(const Devices&) = delete;

  DayClock dayClock;
  RandomSource random{dayClock};
  TextScreen screen;
  KeyBuffer keys;
};

}  // namespace trebolix
