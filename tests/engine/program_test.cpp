#include "engine/program.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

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

class MainCycleTest : public ProgramTest {
 protected:
  // Replays a full draw on the reference source: 6 tramos, reseed, 6 rangos, reseed, and
  // one value per tramo of 10.
  void replayFullDraw(RandomSource& reference) {
    for (int i = 0; i < 6; ++i) {
      reference.draw(10);
    }
    reference.reseedFromClock();
    replayRangoRedraw(reference);
  }
  void replayRangoRedraw(RandomSource& reference) {
    for (int i = 0; i < 6; ++i) {
      reference.draw(5);
    }
    reference.reseedFromClock();
    const long tens = std::count(program.state().tramos.begin(), program.state().tramos.end(), 10);
    for (long i = 0; i < tens; ++i) {
      reference.draw(4);
    }
  }

  ExpectedScreen mainScreen() const {
    return test::expectedMainScreen(results(program.state().tramos),
                                    results(program.state().rangos), kContactAddress);
  }

  void startUpAndSettle() {
    program.startUp();
    program.runPass();
  }
};

TEST_F(MainCycleTest, StartUpReseedsDrawsAndShowsTheMainScreen) {
  RandomSource reference(dayClock);
  program.startUp();
  reference.reseedFromClock();
  replayFullDraw(reference);
  EXPECT_EQ(random.state(), reference.state());
  EXPECT_EQ(host.fullScreenRequests, 1);
  EXPECT_TRUE(
      std::is_sorted(program.state().tramos.begin() + 1, program.state().tramos.begin() + 7));

  program.runPass();
  EXPECT_TRUE(sameScreen(mainScreen(), screen));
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
  startUpAndSettle();
  type("T");
  runUntilIdle();
  RandomSource reference(dayClock);
  reference.setState(random.state());
  clock.advance(1'000);

  type({kSpace});
  runUntilIdle();
  replayFullDraw(reference);
  EXPECT_EQ(random.state(), reference.state());
  EXPECT_EQ(program.state().quickDrawT, 0);  // the state was reset
  EXPECT_TRUE(sameScreen(mainScreen(), screen));
}

TEST_F(MainCycleTest, EnterRedrawsOnlyTheRangos) {
  startUpAndSettle();
  const auto tramosBefore = program.state().tramos;
  RandomSource reference(dayClock);
  reference.setState(random.state());

  type({kEnter});
  runUntilIdle();
  replayRangoRedraw(reference);
  EXPECT_EQ(program.state().tramos, tramosBefore);
  EXPECT_EQ(random.state(), reference.state());
  EXPECT_TRUE(sameScreen(mainScreen(), screen));
}

TEST_F(MainCycleTest, QuickDrawKeysTakeOneValueEachInTheOrderTyped) {
  startUpAndSettle();
  RandomSource reference(dayClock);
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

// The help screen waits in its own loop on the program's thread while the player reads
// it; the test looks at it from outside, as the window does.
using MainCycleThreadsTest = MainCycleTest;

TEST_F(MainCycleThreadsTest, HelpWaitsOnAScreenClearedInBlueOnLightGrey) {
  startUpAndSettle();
  type("A");
  std::thread programThread([this] { program.runPass(); });

  const test::ExpectedScreen expected = test::expectedHelpScreen();
  bool shown = false;
  for (int attempt = 0; attempt < 10'000 && !shown; ++attempt) {
    shown = test::samePicture(expected.picture(), test::capture(screen));
    if (!shown) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  EXPECT_TRUE(sameScreen(expected, screen));
  keys.storeKey(key('v'));
  programThread.join();
  EXPECT_EQ(program.state().lastKey, "v");
}

TEST_F(MainCycleTest, SThenAKeyAfterThePromptEndsWithExitCodeZero) {
  startUpAndSettle();
  type("Sxq");  // typed ahead of the prompt: discarded
  host.onSleep = [this](int sleepNumber) {
    if (sleepNumber == 2) {
      keys.storeKey(key('z'));
    }
  };
  EXPECT_EQ(runUntilExit(), 0);
  EXPECT_EQ(host.sleeps.size(), 2u);

  ExpectedScreen expected = mainScreen();
  test::putExitMessage(expected);
  test::putEndPrompt(expected);
  EXPECT_TRUE(sameScreen(expected, screen));
}

TEST_F(MainCycleTest, LowerCaseSEndsTooAndFullScreenIsAskedOnlyAtStart) {
  startUpAndSettle();
  type({kSpace, kEnter, key('s')});
  host.onSleep = [this](int) { keys.storeKey(key(' ')); };
  EXPECT_EQ(runUntilExit(), 0);
  EXPECT_EQ(host.fullScreenRequests, 1);
}

}  // namespace
}  // namespace trebolix
