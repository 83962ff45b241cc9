// Keys on a real X server, through the window's key events and the key rule: Shift and Caps Lock
// give capitals, combinations and keys that are no command do nothing (and keys that
// store nothing leave even the end prompt waiting), and keys typed ahead are taken in
// the order typed.
#include <X11/keysym.h>

#include "program_session.hpp"

namespace trebolix::e2e {
namespace {

using KeyTranslationTest = ProgramSession;

struct NamedKey {
  const char* name;
  unsigned long keysym;
  unsigned modifiers;
};

TEST_F(KeyTranslationTest, ShiftAndCapsLockGiveCapitalsThatDraw) {
  MainScreenReading start;
  ASSERT_TRUE(waitForMainScreen("", &start));
  press(XK_t, kShift);
  EXPECT_TRUE(waitForMainScreen("T", start.draw));
  press(XK_4);
  EXPECT_TRUE(waitForMainScreen("4", start.draw));
  press(XK_Caps_Lock);
  press(XK_f);
  press(XK_Caps_Lock);
  EXPECT_TRUE(waitForMainScreen("F", start.draw));
}

// Keys that must do nothing are typed between a quick draw and S. S leaves the main
// screen as it is and adds the exit message, so the screen then shows whether any of
// them drew, redrew, left or ended: the quick-draw line must be the one from before.
TEST_F(KeyTranslationTest, CombinationsAndOtherKeysDoNothing) {
  MainScreenReading start;
  ASSERT_TRUE(waitForMainScreen("", &start));
  press(XK_5);
  MainScreenReading before;
  ASSERT_TRUE(waitForMainScreen("5", start.draw, &before));

  const NamedKey nothing[] = {
      {"Ctrl+S", XK_s, kControl},
      {"Alt+S", XK_s, kAlt},
      {"Ctrl+T", XK_t, kControl},
      {"Alt+T", XK_t, kAlt},
      {"Alt+F", XK_f, kAlt},
      {"Alt+A", XK_a, kAlt},
      {"F1", XK_F1, kNoModifier},
      {"Up", XK_Up, kNoModifier},
      {"Down", XK_Down, kNoModifier},
      {"Left", XK_Left, kNoModifier},
      {"Right", XK_Right, kNoModifier},
      {"6", XK_6, kNoModifier},
      {"Shift+4", XK_4, kShift},
      {"Ctrl+4", XK_4, kControl},
      // X gives Ctrl+2 the character 0, as it gives Ctrl+Space; only its key tells it.
      {"Ctrl+2", XK_2, kControl},
      {"Alt+4", XK_4, kAlt},
      {"Ctrl+Enter", XK_Return, kControl},
      {"Alt+Space", XK_space, kAlt},
      {"Escape", XK_Escape, kNoModifier},
  };
  for (const NamedKey& key : nothing) {
    press(key.keysym, key.modifiers);
  }
  press(XK_S);
  MainScreenReading after;
  ASSERT_TRUE(waitForExitScreen("5", &after));
  EXPECT_EQ(after.draw, start.draw);
  EXPECT_EQ(after.quickDraw, before.quickDraw) << "a key of the list drew a number";
  press(XK_space);
  EXPECT_TRUE(exitsWith(0));
}

// At the end prompt any key that reaches the program ends it; these reach it not at all.
// After each the program must sleep on, still running, and the next real key ends it.
TEST_F(KeyTranslationTest, KeysThatStoreNothingLeaveTheEndPromptWaiting) {
  ASSERT_TRUE(waitForMainScreen(""));
  press(XK_s);
  ASSERT_TRUE(waitForExitScreen(""));
  const NamedKey nothing[] = {
      {"Ctrl+2", XK_2, kControl},
      // X gives Ctrl+3 the character 27, as it gives Ctrl+[ and Escape.
      {"Ctrl+3", XK_3, kControl},
      {"Ctrl+9", XK_9, kControl},
      {"Alt+Space", XK_space, kAlt},
      {"Shift alone", XK_Shift_L, kNoModifier},
  };
  for (const NamedKey& key : nothing) {
    SCOPED_TRACE(key.name);
    press(key.keysym, key.modifiers);
    // A stored key would wake the program, which would end at once. Asleep again, and
    // still there, the window has taken the key and stored nothing.
    ASSERT_TRUE(waitUntilAsleep());
  }
  press(XK_x);
  EXPECT_TRUE(exitsWith(0));
}

// Combinations that store a key end the program at the end prompt: an extended key for
// Ctrl+Delete, the control character 27 for Ctrl+[, 9 for Shift+Tab.
TEST_F(KeyTranslationTest, CombinationsThatStoreAKeyEndTheEndPrompt) {
  const NamedKey ending[] = {
      {"Ctrl+Delete", XK_Delete, kControl},
      {"Ctrl+[", XK_bracketleft, kControl},
      {"Shift+Tab", XK_Tab, kShift},
  };
  bool launched = true;  // the fixture launched the first
  for (const NamedKey& key : ending) {
    SCOPED_TRACE(key.name);
    if (!launched) {
      ASSERT_NO_FATAL_FAILURE(launch());
    }
    launched = false;
    ASSERT_TRUE(waitForMainScreen(""));
    press(XK_s);
    ASSERT_TRUE(waitForExitScreen(""));
    ASSERT_TRUE(waitUntilAsleep());
    press(key.keysym, key.modifiers);
    EXPECT_TRUE(exitsWith(0));
  }
}

// A dead key, as a Spanish or an international layout has: ´ then a types á, as the
// layout composes it. The test's keyboard has no dead key, so the test puts one on a
// spare key. ´ alone stores nothing (the end prompt waits on); á is no command, so the
// main screen stays as it is, where a plain a would have shown the help screen; and á is
// a key, which ends the end prompt.
TEST_F(KeyTranslationTest, ADeadKeyAndALetterTypeTheLetterItComposes) {
  MainScreenReading start;
  ASSERT_TRUE(waitForMainScreen("", &start));
  press(XK_dead_acute);
  press(XK_a);
  press(XK_T);
  EXPECT_TRUE(waitForMainScreen("T", start.draw)) << "´ a did not give á";

  press(XK_s);
  ASSERT_TRUE(waitForExitScreen("T"));
  press(XK_dead_acute);
  ASSERT_TRUE(waitUntilAsleep()) << "´ alone stored a key";
  press(XK_a);
  EXPECT_TRUE(exitsWith(0));
}

TEST_F(KeyTranslationTest, KeysTypedAheadAreTakenInOrder) {
  MainScreenReading start;
  ASSERT_TRUE(waitForMainScreen("", &start));
  // A draw, help, a key help ignores, back, a draw: only in this order does the main
  // screen end with the same tramos and rangos and the T line.
  for (const unsigned long key : {XK_4, XK_a, XK_x, XK_v, XK_T}) {
    press(key);
  }
  EXPECT_TRUE(waitForMainScreen("T", start.draw));

  // A key typed while a new draw is made acts once its main screen stands.
  press(XK_space);
  press(XK_8);
  MainScreenReading after;
  ASSERT_TRUE(waitForMainScreen("8", &after));
  EXPECT_NE(after.draw, start.draw) << "Space typed ahead made no new draw";
}

}  // namespace
}  // namespace trebolix::e2e
