// A storm of key events on the real program, sent as fast as the X server takes them:
// every kind of key but those that end the program (S, s and Alt+F4). The program must
// come out of it on a screen it can show, and still end as it should.
#include <X11/keysym.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "harness/polling.hpp"
#include "program_session.hpp"

namespace trebolix::e2e {
namespace {

using StormTest = ProgramSession;

struct StormKey {
  unsigned long keysym;
  unsigned modifiers;
};

constexpr int kStormKeys = 2'000;
constexpr int kDisplayModes = 5;  // Alt+Enter five times brings the mode back

// A reproducible mix of letters in both cases, digits, Space, Enter, Ctrl and Alt
// combinations, function keys, arrows and a key with a non-ASCII character, plus two
// full rounds of the display modes.
std::vector<StormKey> stormKeys() {
  std::mt19937 random(20261215);
  const auto pick = [&](int count) { return static_cast<unsigned>(random() % count); };
  const unsigned long arrows[] = {XK_Up, XK_Down, XK_Left, XK_Right, XK_Home, XK_End};
  std::vector<StormKey> keys;
  while (static_cast<int>(keys.size()) < kStormKeys) {
    const unsigned long letter = XK_a + pick(26);
    switch (pick(10)) {
      case 0:
      case 1:
      case 2:
        if (letter != XK_s) {
          keys.push_back({pick(2) == 0 ? letter : letter - XK_a + XK_A, kNoModifier});
        }
        break;
      case 3:
        keys.push_back({XK_0 + pick(10), kNoModifier});
        break;
      case 4:
        keys.push_back({pick(2) == 0 ? 0UL + XK_space : 0UL + XK_Return, kNoModifier});
        break;
      case 5:
        keys.push_back({letter, kControl});
        break;
      case 6:
        keys.push_back({pick(2) == 0 ? letter : XK_0 + pick(10), kAlt});
        break;
      case 7:
        keys.push_back({XK_F1 + pick(12), kNoModifier});
        break;
      case 8:
        keys.push_back({arrows[pick(6)], kNoModifier});
        break;
      default:
        keys.push_back({XK_ntilde, pick(2) == 0 ? kNoModifier : kShift});
    }
  }
  for (const int at : {kStormKeys / 3, 2 * kStormKeys / 3}) {
    keys.insert(keys.begin() + at, kDisplayModes, StormKey{XK_Return, kAlt});
  }
  return keys;
}

constexpr const char* kAnyQuickDraw[] = {"", "T", "F", "4", "5", "8"};

// The main screen with whatever quick-draw line the storm left.
::testing::AssertionResult showsTheMainScreen(const Snapshot& seen,
                                              MainScreenReading* reading = nullptr) {
  for (const char* quickKey : kAnyQuickDraw) {
    if (showsMainScreen(seen, quickKey, reading)) {
      return ::testing::AssertionSuccess();
    }
  }
  return ::testing::AssertionFailure() << "not the main screen";
}

::testing::AssertionResult showsAValidScreen(const Snapshot& seen) {
  if (showsHelpScreen(seen) || showsTheMainScreen(seen)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "neither the main screen nor the help screen";
}

::testing::AssertionResult showsTheExitPrompt(const Snapshot& seen) {
  for (const char* quickKey : kAnyQuickDraw) {
    if (showsExitScreen(seen, quickKey)) {
      return ::testing::AssertionSuccess();
    }
  }
  return ::testing::AssertionFailure() << "no exit message and end prompt";
}

void sendStorm(XSession& session, WindowId window, int count) {
  const std::vector<StormKey> keys = stormKeys();
  for (int i = 0; i < count && i < static_cast<int>(keys.size()); ++i) {
    const StormKey key = keys[static_cast<size_t>(i)];
    const bool modeChange = key.modifiers == kAlt && key.keysym == XK_Return;
    // The display-mode presses go at a typist's pace and each to a focused window: the
    // window changes size under them.
    if (modeChange) {
      pollUntil([&] { return session.focus(window); });
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } else if (i % 50 == 0) {
      session.focus(window);
    }
    session.pressKey(key.keysym, key.modifiers, modeChange);
  }
}

TEST_F(StormTest, ComesOutOnAValidScreenAndStillEndsOnSAndAKey) {
  MainScreenReading before;
  ASSERT_TRUE(waitForMainScreen("", &before));
  sendStorm(*session_, window_, kStormKeys + 2 * kDisplayModes);
  ASSERT_TRUE(program_->running()) << "stderr:\n" << programErrors();
  ASSERT_TRUE(waitForScreen(showsAValidScreen));  // help or main, results in range and order

  press(XK_v);  // leaves the help screen; no command on the main screen
  MainScreenReading after;
  ASSERT_TRUE(
      waitForScreen([&](const Snapshot& seen) { return showsTheMainScreen(seen, &after); }));
  // Hundreds of Space and Enter presses went in: the draw is another one.
  EXPECT_NE(after.draw, before.draw);
  press(XK_s);
  ASSERT_TRUE(waitForScreen(showsTheExitPrompt));
  press(XK_x);
  EXPECT_TRUE(exitsWith(0));
}

TEST_F(StormTest, ACloseRequestInTheStormEndsItAtOnceWithCodeZero) {
  ASSERT_TRUE(waitForMainScreen(""));
  sendStorm(*session_, window_, kStormKeys / 4);
  session_->sendCloseRequest(window_);
  sendStorm(*session_, window_, 20);
  EXPECT_TRUE(exitsWith(0)) << "stderr:\n" << programErrors();
}

// Destroyed by another client while it draws key after key, the window is gone under
// the frames the program is drawing: the program must still end as when it is closed.
TEST_F(StormTest, TheWindowDestroyedInTheStormEndsItWithCodeZero) {
  constexpr int kRounds = 5;
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    if (round > 1) {
      ASSERT_NO_FATAL_FAILURE(launch());
    }
    ASSERT_TRUE(waitForMainScreen(""));
    sendStorm(*session_, window_, kStormKeys / 4);
    session_->destroyWindow(window_);
    EXPECT_TRUE(exitsWith(0)) << "stderr:\n" << programErrors();
  }
}

}  // namespace
}  // namespace trebolix::e2e
