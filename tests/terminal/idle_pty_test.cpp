// The program between keys: wherever it waits for one it sleeps in poll() and nothing
// wakes it, and a key typed into that sleep is shown at once.
#include <thread>

#include "harness/process_stats.hpp"
#include "pty_session.hpp"
#include "terminal/key_decoder.hpp"

namespace trebolix::test {
namespace {

using IdleTest = PtySession;

// As for the window: a sleeping process may still be switched out once or twice by the
// system; one that wakes by itself does so far more often.
constexpr long long kMostSwitchesWhileIdle = 2;
constexpr auto kIdleSpan = std::chrono::seconds(2);

TEST_F(IdleTest, NothingWakesTheProgramWhileItWaitsForAKey) {
  launch();
  struct Place {
    const char* where;
    const char* key;  // the key that leads there from the place before
    ScreenCheck shows;
  };
  const ScreenCheck mainScreen = [](const Snapshot& seen) {
    return e2e::showsMainScreen(seen, "");
  };
  const Place places[] = {
      {"main screen", "", mainScreen},
      {"help screen", "a", e2e::showsHelpScreen},
      {"main screen again", "v", mainScreen},
      {"end prompt", "s", [](const Snapshot& seen) { return e2e::showsExitScreen(seen, ""); }},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.where);
    type(place.key);
    ASSERT_TRUE(waitForScreen(place.shows));
    const e2e::Usage before = e2e::usageOf({program_->pid()});
    std::this_thread::sleep_for(kIdleSpan);
    const e2e::Usage after = e2e::usageOf({program_->pid()});
    EXPECT_EQ(after.switches.size(), 1U) << "the program has threads beside its one";
    EXPECT_LE(e2e::switchesBetween(before, after), kMostSwitchesWhileIdle)
        << "context switches in " << kIdleSpan.count() << " idle seconds";
  }
}

// A lone escape makes the program wait a moment for the rest of a sequence; that wait
// ends by itself, and what follows it is a key of its own.
TEST_F(IdleTest, ALoneEscapeIsTheEscapeKeyAndAnEscapeBeforeAKeyIsAlt) {
  launch();
  e2e::MainScreenReading start;
  ASSERT_TRUE(waitForMainScreen("", &start));
  type("\x1bs");  // Alt+S: an extended key, no command
  ASSERT_TRUE(waitForMainScreen("", start.draw));
  type("\x1b");  // Escape: no command either
  ASSERT_TRUE(waitForMainScreen("", start.draw));
  // The wait for what may follow the escape is the behaviour under test: let it pass.
  std::this_thread::sleep_for(4 * KeyDecoder::kEscapeWait);
  type("s");  // after the wait: S itself
  EXPECT_TRUE(waitForExitScreen(""));
}

// Alt+Enter steps no display mode and Alt+F4 closes nothing in a terminal.
TEST_F(IdleTest, AltEnterAndAltF4DoNothing) {
  launch();
  e2e::MainScreenReading start;
  ASSERT_TRUE(waitForMainScreen("", &start));
  type("\x1b\r\x1b[1;3S\x1b[13;3u");
  ASSERT_TRUE(waitForMainScreen("", start.draw));
  EXPECT_FALSE(program_->status().has_value());
}

// With the kitty protocol or modifyOtherKeys, Ctrl+M is told from Ctrl+Enter: Ctrl+M
// types 13, Enter's code, and draws new rangos; Ctrl+Enter types 10 and does nothing.
TEST_F(IdleTest, CtrlMActsAsEnterAndCtrlEnterDoesNothing) {
  launch();
  e2e::MainScreenReading start;
  ASSERT_TRUE(waitForMainScreen("", &start));
  for (const char* ctrlEnter : {"\x1b[13;5u", "\x1b[27;5;13~"}) {
    type("5");
    ASSERT_TRUE(waitForMainScreen("5", start.draw));
    type(ctrlEnter);
    ASSERT_TRUE(waitForMainScreen("5", start.draw)) << "Ctrl+Enter acted";
  }
  bool rangosChanged = false;
  for (const char* ctrlM : {"\x1b[109;5u", "\x1b[27;5;109~", "\x1b[109;5u"}) {
    type("5");
    ASSERT_TRUE(waitForMainScreen("5"));
    type(ctrlM);
    e2e::MainScreenReading after;
    ASSERT_TRUE(waitForMainScreen("", &after)) << "Ctrl+M did not redraw the screen";
    EXPECT_EQ(after.draw.tramos, start.draw.tramos);
    rangosChanged = rangosChanged || after.draw.rangos != start.draw.rangos;
  }
  EXPECT_TRUE(rangosChanged) << "three Ctrl+M all kept the rangos of " << start.draw;
}

}  // namespace
}  // namespace trebolix::test
