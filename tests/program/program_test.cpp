#include "program/program.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "screens/contact_address.hpp"
#include "support/expected_screens.hpp"
#include "support/program_fixture.hpp"

namespace trebolix {
namespace {

using test::ExpectedScreen;
using test::extendedKey;
using test::kEnter;
using test::key;
using test::kSpace;
using test::ProgramTest;
using test::Results;

Results results(const ProgramState::Table& table) {
  Results six{};
  for (size_t i = 0; i < six.size(); ++i) {
    six[i] = static_cast<int>(table[i + 1]);
  }
  return six;
}

struct Draw {
  Results tramos;
  Results rangos;
};

// The program on a clock that moves on 100 ms at every reading, so that every reseed sees
// a time of its own, next to a reference source on an identical clock that replays what
// each event must draw. Both clocks are read once per reseed: a reseed too many or too
// few on either side shows in the values drawn after it.
class MainCycleTest : public ProgramTest {
 protected:
  static constexpr std::int64_t kTick = 100;

  test::FakeClock referenceClock{clock};
  DayClock referenceDay{referenceClock};
  RandomSource reference{referenceDay};

  void SetUp() override {
    clock.tickOnEachRead(kTick);
    referenceClock.tickOnEachRead(kTick);
  }

  // Six rangos; reseed; a rango 1..4 for each tramo of 10.
  Results replayRangos(const Results& tramos) {
    Results rangos{};
    for (int& rango : rangos) {
      rango = static_cast<int>(reference.draw(5));
    }
    reference.reseedFromClock();
    for (size_t i = 0; i < tramos.size(); ++i) {
      if (tramos[i] == 10) {
        rangos[i] = static_cast<int>(reference.draw(4));
      }
    }
    return rangos;
  }
  // Six tramos, put in order; reseed; the rangos.
  Draw replayFullDraw() {
    Draw draw{};
    for (int& tramo : draw.tramos) {
      tramo = static_cast<int>(reference.draw(10));
    }
    std::sort(draw.tramos.begin(), draw.tramos.end());
    reference.reseedFromClock();
    draw.rangos = replayRangos(draw.tramos);
    return draw;
  }

  void expectShown(const Draw& draw) {
    EXPECT_EQ(results(program.state().tramos), draw.tramos);
    EXPECT_EQ(results(program.state().rangos), draw.rangos);
    EXPECT_EQ(random.state(), reference.state());
  }

  ExpectedScreen mainScreen() const {
    return test::expectedMainScreen(results(program.state().tramos),
                                    results(program.state().rangos), kContactAddress);
  }
};

TEST_F(MainCycleTest, StartUpReseedsDrawsAndShowsTheMainScreen) {
  program.startUp();
  reference.reseedFromClock();
  expectShown(replayFullDraw());
  EXPECT_EQ(frontEnd.fullScreenRequests, 1);

  program.runPass();
  EXPECT_TRUE(sameScreen(mainScreen(), screen));
}

// The program waits for a key only once its screen is settled: at each wait the screen is
// what the player must see, and keys typed ahead are taken without a wait between them.
TEST_F(MainCycleTest, WaitsForAKeyOnlyWithTheScreenSettled) {
  std::vector<ExpectedScreen> expected;
  frontEnd.onWait = [&](int wait) {
    switch (wait) {
      case 1:
        expected.push_back(mainScreen());
        type({kSpace});
        break;
      case 2:
        expected.push_back(mainScreen());
        type({kEnter, key('T')});  // typed ahead: no wait between them
        break;
      case 3:
        expected.push_back(mainScreen());
        test::putQuickDrawLine(expected.back(), 'T', static_cast<int>(program.state().quickDrawT));
        type("A");
        break;
      case 4:
      case 5:
        expected.push_back(test::expectedHelpScreen());
        type(wait == 4 ? "x" : "v");
        break;
      case 6:
        expected.push_back(mainScreen());
        type("S");
        break;
      case 7:
        expected.push_back(mainScreen());
        test::putExitMessage(expected.back());
        test::putEndPrompt(expected.back());
        type("q");
        break;
      default:
        FAIL() << "a wait too many";
    }
    EXPECT_TRUE(sameScreen(expected.back(), screen)) << "at wait " << wait;
  };

  try {
    program.runProgram();
  } catch (const test::ProcessExit& exit) {
    EXPECT_EQ(exit.exitCode, 0);
  }
  EXPECT_EQ(frontEnd.waits, 7);
}

TEST_F(MainCycleTest, WithNoKeyThePassesChangeNothing) {
  startUpAndSettle();
  const ProgramState before = program.state();
  const auto randomBefore = random.state();
  const auto versionBefore = screen.version();
  for (int pass = 0; pass < 50; ++pass) {
    EXPECT_FALSE(program.runPass());
  }
  EXPECT_EQ(program.state(), before);
  EXPECT_EQ(random.state(), randomBefore);
  EXPECT_EQ(screen.version(), versionBefore);
}

TEST_F(MainCycleTest, SpaceDrawsEverythingAgainContinuingTheSequence) {
  program.startUp();
  reference.reseedFromClock();
  replayFullDraw();
  runUntilIdle();
  type("T");
  runUntilIdle();
  reference.draw(10);

  type({kSpace});
  runUntilIdle();
  expectShown(replayFullDraw());
  EXPECT_EQ(program.state().quickDrawT, 0);  // the state was reset
  EXPECT_TRUE(sameScreen(mainScreen(), screen));
}

TEST_F(MainCycleTest, EnterRedrawsOnlyTheRangosAfterOneReseed) {
  for (const std::uint32_t start : {0x000000u, 0x5A5A5Au, 0xFFFFFFu}) {
    // Tramos of 10 among them, so that the pass after the reseed draws too.
    program.state().tramos = ProgramState::Table{0, 2, 5, 5, 9, 10, 10};
    random.setState(start);
    reference.setState(start);
    const Results tramos = results(program.state().tramos);

    type({kEnter});
    runUntilIdle();
    expectShown(Draw{tramos, replayRangos(tramos)});
    EXPECT_TRUE(sameScreen(mainScreen(), screen));
  }
}

TEST_F(MainCycleTest, QuickDrawKeysTakeOneValueEachInTheOrderTyped) {
  startUpAndSettle();
  reference.setState(random.state());
  type("tF548T");
  runUntilIdle();

  const float t = reference.draw(10);
  const float f = reference.draw(49);
  const float five = reference.draw(5);
  reference.draw(4);  // replaced by 8, which shares its result
  const float eight = reference.draw(6);
  const float lastT = reference.draw(10);
  EXPECT_NE(t, 0);
  EXPECT_EQ(program.state().quickDrawF, f);
  EXPECT_EQ(program.state().quickDraw5, five);
  EXPECT_EQ(program.state().quickDraw4, eight);
  EXPECT_EQ(program.state().quickDrawT, lastT);
  EXPECT_EQ(random.state(), reference.state());

  ExpectedScreen expected = mainScreen();
  putQuickDrawLine(expected, '8', static_cast<int>(eight));  // a longer line went before
  putQuickDrawLine(expected, 'T', static_cast<int>(lastT));
  EXPECT_TRUE(sameScreen(expected, screen));
}

TEST_F(MainCycleTest, AQuickDrawWaitingWhenTheScreenIsBuiltActsBeforeTheLegendIsDrawn) {
  program.startUp();
  type("5");
  EXPECT_TRUE(program.runPass());
  ExpectedScreen expected = mainScreen();
  expected.blank(14, 1, 80, 1, 15).blank(15, 1, 80, 1, 15);
  putQuickDrawLine(expected, '5', static_cast<int>(program.state().quickDraw5));
  EXPECT_TRUE(sameScreen(expected, screen));
}

TEST_F(MainCycleTest, KeysThatAreNoCommandAreIgnored) {
  startUpAndSettle();
  const ProgramState before = program.state();
  const auto randomBefore = random.state();
  type({key('6'), key('1'), key('x'), key('V'), key(19) /* Ctrl+S */, key(1) /* Ctrl+A */,
        extendedKey(31) /* Alt+S */, extendedKey(59) /* F1 */, extendedKey(72) /* up */,
        key(10) /* Ctrl+Enter */, StoredKey{241, 39} /* n with tilde */});
  runUntilIdle();
  ProgramState after = program.state();
  after.lastKey = before.lastKey;
  EXPECT_EQ(after, before);
  EXPECT_EQ(random.state(), randomBefore);
  EXPECT_TRUE(sameScreen(mainScreen(), screen));
}

TEST_F(MainCycleTest, HelpAndBackShowsTheSameResultsAndTakesNoValue) {
  for (const char* keys : {"Av", "aV", "axV"}) {
    startUpAndSettle();
    type("F");
    runUntilIdle();
    const auto tramos = program.state().tramos;
    const auto rangos = program.state().rangos;
    const auto randomBefore = random.state();

    type(keys);
    runUntilIdle();
    EXPECT_EQ(program.state().tramos, tramos) << keys;
    EXPECT_EQ(program.state().rangos, rangos) << keys;
    EXPECT_EQ(random.state(), randomBefore) << keys;
    EXPECT_TRUE(sameScreen(mainScreen(), screen)) << keys;  // row 16 blank again
  }
}

TEST_F(MainCycleTest, OnlyVOrLowerCaseVLeavesTheHelpScreen) {
  struct Case {
    std::vector<StoredKey> typed;  // after A
    bool leaves;
    bool drawsAfter;  // a Space after V waits for the main screen, which draws anew
  };
  const Case cases[] = {
      {{key('V')}, true, false},
      {{key('v')}, true, false},
      {{key('x'), key('v')}, true, false},  // typed ahead: two passes
      {{key(22) /* Ctrl+V */, extendedKey(47) /* Alt+V */, key('A'), kSpace, kEnter, key('S')},
       false,
       false},
      {{key(22), extendedKey(47), key('A'), kSpace, kEnter, key('S'), key('V')}, true, false},
      {{key('v'), kSpace}, true, true},
  };
  for (const Case& c : cases) {
    startUpAndSettle();
    const auto randomBefore = random.state();
    type("A");
    for (const StoredKey k : c.typed) {
      type({k});
    }
    runUntilIdle();
    EXPECT_TRUE(sameScreen(c.leaves ? mainScreen() : test::expectedHelpScreen(), screen));
    EXPECT_EQ(random.state() != randomBefore, c.drawsAfter);
    EXPECT_EQ(keys.waiting(), 0);
  }
}

// What the program publishes is what its screen shows: the pairs of the result rows,
// the number of the quick-draw line, and which screen stands; each change once.
TEST_F(MainCycleTest, PublishesEachDrawItShowsAndWhichScreenStands) {
  using Screen = ShownDraw::Screen;
  const auto shownPairs = [this] {
    std::array<ShownDraw::Pair, 6> pairs{};
    const Results tramos = results(program.state().tramos);
    const Results rangos = results(program.state().rangos);
    for (size_t i = 0; i < pairs.size(); ++i) {
      pairs[i] = {tramos[i], rangos[i]};
    }
    return pairs;
  };
  std::vector<ShownDraw> expected;
  const auto expectMain = [&](std::optional<ShownDraw::QuickNumber> quick = {}) {
    expected.push_back(ShownDraw{Screen::main, shownPairs(), quick});
  };

  startUpAndSettle();
  expectMain();
  type("F");
  runUntilIdle();
  expectMain(ShownDraw::QuickNumber{'F', 49, static_cast<int>(program.state().quickDrawF)});
  type("8");
  runUntilIdle();
  expectMain(ShownDraw::QuickNumber{'8', 6, static_cast<int>(program.state().quickDraw4)});
  type({kSpace});
  runUntilIdle();
  expectMain();
  type({kEnter});
  runUntilIdle();
  expectMain();
  type("Axv");
  runUntilIdle();
  expected.push_back(ShownDraw{Screen::help, {}, {}});
  expectMain();
  type("6");  // no command: nothing new to publish
  runUntilIdle();
  type("S");
  frontEnd.onWait = [this](int) { keys.storeKey(key('q')); };
  EXPECT_EQ(runUntilExit(), 0);
  expected.push_back(ShownDraw{Screen::exitMessage, {}, {}});

  ASSERT_EQ(frontEnd.published.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(frontEnd.published[i], expected[i]) << "publication " << i;
  }
}

TEST_F(MainCycleTest, SThenAKeyAfterThePromptEndsWithExitCodeZero) {
  startUpAndSettle();
  type("Sxq");  // typed ahead of the prompt: discarded
  ExpectedScreen expected = mainScreen();
  test::putExitMessage(expected);
  test::putEndPrompt(expected);
  frontEnd.onWait = [&](int) {
    EXPECT_TRUE(sameScreen(expected, screen));
    EXPECT_EQ(keys.waiting(), 0);
    keys.storeKey(key('z'));
  };
  const int waitsBefore = frontEnd.waits;
  EXPECT_EQ(runUntilExit(), 0);
  EXPECT_EQ(frontEnd.waits, waitsBefore + 1);
}

TEST_F(MainCycleTest, LowerCaseSEndsTooAndFullScreenIsAskedOnlyAtStart) {
  startUpAndSettle();
  type({kSpace, kEnter, key('s')});
  frontEnd.onWait = [this](int) { keys.storeKey(key(' ')); };
  EXPECT_EQ(runUntilExit(), 0);
  EXPECT_EQ(frontEnd.fullScreenRequests, 1);
}

}  // namespace
}  // namespace trebolix
