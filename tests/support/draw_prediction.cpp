#include "support/draw_prediction.hpp"

#include <algorithm>
#include <map>
#include <tuple>

#include "console/clock.hpp"
#include "console/random_source.hpp"
#include "engine/quick_draw.hpp"
#include "engine/rango_draw.hpp"
#include "engine/tramo_draw.hpp"

namespace trebolix::test {
namespace {

// Beyond the window measured, for the rounding of the program's clock alignment and for
// the drift between the monotonic and the wall clock over a test.
constexpr std::int64_t kMargin = 30;
// The program's clock reads its counter, then the wall clock, when it aligns: it runs
// ahead of the wall clock by the time between the two readings, which a busy machine can
// stretch to many milliseconds.
constexpr std::int64_t kAlignmentLead = 250;

// A clock whose counter reads the given milliseconds of the day, one per reading, after
// the one reading of the alignment: each reseed sees the next time.
class ReseedClock final : public Clock {
 public:
  explicit ReseedClock(std::vector<std::int64_t> readings) : readings_(std::move(readings)) {}
  [[nodiscard]] std::int64_t milliseconds() const override {
    if (!aligned_) {
      aligned_ = true;
      return 0;
    }
    return next_ < readings_.size() ? readings_[next_++] : readings_.back();
  }
  [[nodiscard]] std::int64_t localMillisecondOfDay() const override { return 0; }

 private:
  std::vector<std::int64_t> readings_;
  mutable std::size_t next_ = 0;
  mutable bool aligned_ = false;
};

// One millisecond for each time of day the program's clock can give within the window:
// it steps in 1/18.2 s.
std::vector<std::int64_t> reseedTimes(const TimeWindow& window) {
  std::vector<std::int64_t> times;
  float last = -1;
  for (std::int64_t ms = window.first - kMargin; ms <= window.last + kMargin + kAlignmentLead;
       ++ms) {
    const std::int64_t inDay =
        ((ms % kMillisecondsPerDay) + kMillisecondsPerDay) % kMillisecondsPerDay;
    const float time = timeOfDayFromMilliseconds(inDay);
    if (time != last) {
      times.push_back(inDay);
      last = time;
    }
  }
  return times;
}

int reseedsOf(int step) {
  return step == 0 ? 3 : step == 1 ? 2 : 1;
}

e2e::Draw drawOf(const ProgramState& state) {
  e2e::Draw draw;
  for (int position = 1; position <= kPositions; ++position) {
    const auto i = static_cast<std::size_t>(position - 1);
    draw.tramos[i] = static_cast<int>(at(state.tramos, static_cast<float>(position)));
    draw.rangos[i] = static_cast<int>(at(state.rangos, static_cast<float>(position)));
  }
  return draw;
}

}  // namespace

std::int64_t millisecondOfDayNow() {
  return SystemClock().localMillisecondOfDay();
}

DrawPrediction::DrawPrediction() {
  Candidate first;
  first.random = RandomSource::kStartState;
  resetProgramState(first.state);
  candidates_.push_back(first);
}

void DrawPrediction::startUp(const TimeWindow& window, const e2e::Draw& shown) {
  step(Step::startUp, window, shown);
}
void DrawPrediction::fullDraw(const TimeWindow& window, const e2e::Draw& shown) {
  step(Step::fullDraw, window, shown);
}
void DrawPrediction::rangoRedraw(const TimeWindow& window, const e2e::Draw& shown) {
  step(Step::rangoRedraw, window, shown);
}

void DrawPrediction::step(Step step, const TimeWindow& window, const e2e::Draw& shown) {
  const std::vector<std::int64_t> times = reseedTimes(window);
  const int reseeds = reseedsOf(static_cast<int>(step));
  using Key = std::tuple<std::uint32_t, std::array<int, kPositions>, std::array<int, kPositions>>;
  std::map<Key, Candidate> kept;
  for (const Candidate& candidate : candidates_) {
    // Every choice of reseed times, in order, one index into `times` each.
    std::vector<std::size_t> chosen(static_cast<std::size_t>(reseeds), 0);
    for (;;) {
      std::vector<std::int64_t> readings;
      for (const std::size_t i : chosen) {
        readings.push_back(times[i]);
      }
      ReseedClock clock(readings);
      DayClock dayClock(clock);
      RandomSource random(dayClock);
      random.setState(candidate.random);
      ProgramState state = candidate.state;
      if (step == Step::rangoRedraw) {
        runRangoRedraw(state, random);
      } else {
        if (step == Step::startUp) {
          random.reseedFromClock();
        }
        resetProgramState(state);
        runTramoDraw(state, random);
        runRangoDraw(state, random);
      }
      if (drawOf(state) == shown) {
        kept.emplace(Key{random.state(), shown.tramos, shown.rangos},
                     Candidate{random.state(), state});
      }
      // The next non-decreasing choice.
      int position = reseeds - 1;
      while (position >= 0 && chosen[static_cast<std::size_t>(position)] + 1 >= times.size()) {
        --position;
      }
      if (position < 0) {
        break;
      }
      const std::size_t next = chosen[static_cast<std::size_t>(position)] + 1;
      for (auto i = static_cast<std::size_t>(position); i < chosen.size(); ++i) {
        chosen[i] = next;
      }
    }
  }
  candidates_.clear();
  for (auto& [key, candidate] : kept) {
    candidates_.push_back(candidate);
  }
}

void DrawPrediction::quickDraw(char key, int number) {
  std::vector<Candidate> kept;
  for (Candidate candidate : candidates_) {
    ReseedClock clock({0});
    DayClock dayClock(clock);
    RandomSource random(dayClock);
    random.setState(candidate.random);
    const auto draw = quickDrawOfKey(std::string(1, key));
    if (draw && static_cast<int>(drawQuickNumber(*draw, candidate.state, random)) == number) {
      candidate.random = random.state();
      kept.push_back(candidate);
    }
  }
  candidates_ = kept;
}

std::set<int> DrawPrediction::quickDrawNumbers(char key) const {
  std::set<int> numbers;
  for (Candidate candidate : candidates_) {
    ReseedClock clock({0});
    DayClock dayClock(clock);
    RandomSource random(dayClock);
    random.setState(candidate.random);
    if (const auto draw = quickDrawOfKey(std::string(1, key))) {
      numbers.insert(static_cast<int>(drawQuickNumber(*draw, candidate.state, random)));
    }
  }
  return numbers;
}

std::set<std::array<int, kPositions>> DrawPrediction::nextTramos() const {
  std::set<std::array<int, kPositions>> tramos;
  for (Candidate candidate : candidates_) {
    // The tramos come before any reseed of the draw; the ordering follows them.
    ReseedClock clock({0});
    DayClock dayClock(clock);
    RandomSource random(dayClock);
    random.setState(candidate.random);
    resetProgramState(candidate.state);
    runTramoDraw(candidate.state, random);
    runRangoDraw(candidate.state, random);
    tramos.insert(drawOf(candidate.state).tramos);
  }
  return tramos;
}

}  // namespace trebolix::test
