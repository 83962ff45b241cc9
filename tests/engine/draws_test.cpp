#include <gtest/gtest.h>

#include <algorithm>

#include "engine/rango_draw.hpp"
#include "engine/tramo_draw.hpp"
#include "support/fakes.hpp"

namespace trebolix {
namespace {

using test::FakeClock;
using test::timeOfDayMs;

using Six = std::array<float, 6>;

Six positions(const ProgramState::Table& table) {
  return {table[1], table[2], table[3], table[4], table[5], table[6]};
}

void setTramos(ProgramState& state, const Six& tramos) {
  std::copy(tramos.begin(), tramos.end(), state.tramos.begin() + 1);
}

bool untouchedOutsidePositions(const ProgramState::Table& table) {
  return table[0] == 0 && table[7] == 0 && table[8] == 0 && table[9] == 0 && table[10] == 0;
}

class DrawTest : public ::testing::Test {
 protected:
  FakeClock clock{50'000, timeOfDayMs(10, 20, 30, 400)};
  DayClock day{clock};
  RandomSource random{day};
  RandomSource reference{day};  // replays the expected order of draws and reseeds
  ProgramState state;

  void startBoth(std::uint32_t randomState) {
    random.setState(randomState);
    reference.setState(randomState);
  }
};

TEST_F(DrawTest, TramoDrawTakesSixValuesInPositionOrder) {
  for (const std::uint32_t start : {0u, 327'680u, 0xFFFFFFu, 0x3C5A11u}) {
    startBoth(start);
    runTramoDraw(state, random);
    Six expected{};
    for (float& tramo : expected) {
      tramo = reference.draw(10);
    }
    EXPECT_EQ(positions(state.tramos), expected);
    EXPECT_EQ(random.state(), reference.state());
    EXPECT_EQ(state.tramoPos, 0);
    EXPECT_TRUE(untouchedOutsidePositions(state.tramos));
  }
}

TEST_F(DrawTest, OrderingPutsTheTramosInAscendingOrder) {
  struct Case {
    Six drawn, ordered;
  };
  const Case cases[] = {
      {{7, 3, 10, 3, 1, 7}, {1, 3, 3, 7, 7, 10}}, {{10, 9, 8, 7, 6, 5}, {5, 6, 7, 8, 9, 10}},
      {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},   {{4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4}},
      {{2, 1, 2, 1, 2, 1}, {1, 1, 1, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    setTramos(state, c.drawn);
    runRangoDraw(state, random);
    EXPECT_EQ(positions(state.tramos), c.ordered);
  }
}

// The ordering ends a run at the first strictly smaller neighbour but exchanges equal
// neighbours: ascending tramos end every run at once, equal tramos run each to index 1.
TEST_F(DrawTest, OrderingEndsEarlyOnlyOnAStrictlySmallerNeighbour) {
  setTramos(state, {1, 2, 3, 4, 5, 6});
  runRangoDraw(state, random);
  EXPECT_EQ(state.sortIndex, 5);
  EXPECT_EQ(state.sortHold, 0);

  setTramos(state, {4, 4, 4, 4, 4, 4});
  runRangoDraw(state, random);
  EXPECT_EQ(state.sortIndex, 0);
  EXPECT_EQ(state.sortHold, 4);
}

TEST_F(DrawTest, FullPassReseedsBeforeAndAfterTheSixRangos) {
  struct Case {
    Six drawn;
    int tens;
  };
  for (const Case& c : {Case{{7, 3, 10, 3, 1, 7}, 1}, Case{{1, 2, 3, 4, 5, 6}, 0},
                        Case{{10, 10, 10, 10, 10, 10}, 6}}) {
    startBoth(0x1234AB);
    setTramos(state, c.drawn);
    runRangoDraw(state, random);

    reference.reseedFromClock();
    Six expected{};
    for (float& rango : expected) {
      rango = reference.draw(5);
    }
    reference.reseedFromClock();
    for (int i = 6 - c.tens; i < 6; ++i) {
      expected[static_cast<size_t>(i)] = reference.draw(4);
    }
    EXPECT_EQ(positions(state.rangos), expected);
    EXPECT_EQ(random.state(), reference.state());
    EXPECT_EQ(state.rangoPos, 0);
    EXPECT_TRUE(untouchedOutsidePositions(state.rangos));
  }
}

TEST_F(DrawTest, RedrawKeepsTheTramosAndSkipsOrderingAndTheFirstReseed) {
  startBoth(0x00BEEF);
  setTramos(state, {2, 5, 5, 9, 10, 10});
  runRangoRedraw(state, random);

  Six expected{};
  for (float& rango : expected) {
    rango = reference.draw(5);
  }
  reference.reseedFromClock();
  expected[4] = reference.draw(4);
  expected[5] = reference.draw(4);
  EXPECT_EQ(positions(state.tramos), (Six{2, 5, 5, 9, 10, 10}));
  EXPECT_EQ(positions(state.rangos), expected);
  EXPECT_EQ(random.state(), reference.state());
}

TEST_F(DrawTest, RangosStayInRangeForEveryTramo) {
  for (std::uint32_t start = 0; start < 0xFFFFFF; start += 0x10101) {
    random.setState(start);
    clock.advance(37);
    runTramoDraw(state, random);
    runRangoDraw(state, random);
    EXPECT_TRUE(std::is_sorted(state.tramos.begin() + 1, state.tramos.begin() + 7));
    for (int i = 1; i <= 6; ++i) {
      const float top = state.tramos[static_cast<size_t>(i)] == 10 ? 4 : 5;
      ASSERT_GE(state.rangos[static_cast<size_t>(i)], 1) << "start " << start;
      ASSERT_LE(state.rangos[static_cast<size_t>(i)], top) << "start " << start;
    }
  }
}

}  // namespace
}  // namespace trebolix
