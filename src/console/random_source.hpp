// The one random source of the program: a 24-bit linear congruential generator that the
// draws share, reseeded from the time of day.
#pragma once

#include <cstdint>

#include "console/clock.hpp"

namespace trebolix {

// The largest whole number not above x, as a 32-bit float.
float floorOf(float x);

class RandomSource {
 public:
  static constexpr std::uint32_t kStartState = 327'680;

  explicit RandomSource(const DayClock& clock) : clock_(clock) {}

  // Advances the state and returns it as a fraction 0 <= u < 1 (a multiple of 2^-24).
  float nextRandom();

  // Replaces bits 8..23 of the state by a mix of the time of day; bits 0..7 stay, so two
  // reseeds within one clock tick still leave different states once a value was drawn.
  void reseedFromClock();

  // floorOf(k * u) + 1 with u = nextRandom(), every step in 32-bit floating point: a
  // whole number 1..k.
  float draw(float k);

  [[nodiscard]] std::uint32_t state() const { return state_; }
  void setState(std::uint32_t state) { state_ = state & 0xFF'FFFFu; }

 private:
  const DayClock& clock_;
  std::uint32_t state_ = kStartState;
};

// The draw for a given u: exposed so tests can reach the edges of the range.
float drawFromFraction(float k, float u);

}  // namespace trebolix
