// The numbers a real run of the program must draw, predicted from outside with the
// program's own random source and draws: the run's random state is unknown only through
// the clock readings of its reseeds, each somewhere within a window of wall-clock time
// the test measures (from before a key to after its screen). Every reseed time the
// window allows is tried; the candidates whose draws match what the screen shows are
// kept, and carry the state forward, so that after a few screens one candidate is left
// and every later number is known before it is shown.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/program_state.hpp"
#include "support/screen_check.hpp"

namespace trebolix::test {

// Milliseconds of the local day, as the program's clock counts them.
struct TimeWindow {
  std::int64_t first = 0;
  std::int64_t last = 0;
};

// Now, in the program's milliseconds of the day.
std::int64_t millisecondOfDayNow();

class DrawPrediction {
 public:
  // A run that starts at its first state, with no reseed yet.
  DrawPrediction();

  // Start-up (a reseed, then a full draw) within `window`, showing `shown`.
  void startUp(const TimeWindow& window, const e2e::Draw& shown);
  // Space: a full draw (no reseed before the tramos, two after).
  void fullDraw(const TimeWindow& window, const e2e::Draw& shown);
  // Enter: new rangos (one reseed).
  void rangoRedraw(const TimeWindow& window, const e2e::Draw& shown);
  // A quick draw by `key` showing `number` (no reseed).
  void quickDraw(char key, int number);

  // What a quick draw by `key` would show now, over all candidates.
  [[nodiscard]] std::set<int> quickDrawNumbers(char key) const;
  // The tramos the next full draw would show, over all candidates.
  [[nodiscard]] std::set<std::array<int, kPositions>> nextTramos() const;

  // How many runs are still possible: 0 when none matches what was shown.
  [[nodiscard]] std::size_t candidates() const { return candidates_.size(); }

 private:
  struct Candidate {
    std::uint32_t random = 0;
    ProgramState state;
  };
  enum class Step { startUp, fullDraw, rangoRedraw };
  void step(Step step, const TimeWindow& window, const e2e::Draw& shown);

  std::vector<Candidate> candidates_;
};

}  // namespace trebolix::test
