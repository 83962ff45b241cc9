#include "desktop/x_key.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/pressed_keys.hpp"

// Last: X's macros (None) clash with names in GoogleTest's headers.
#include <X11/X.h>

namespace trebolix {
namespace {

using enum PhysicalKey;

// The bits of the usual map: Alt on Mod1, the system's key on Mod4, AltGr on Mod5.
constexpr ModifierBits kBits{.alt = Mod1Mask, .altGr = Mod5Mask, .meta = Mod4Mask};

// The key comes from its XKB name alone, the character from the input method's text
// alone (one printable character, or none), the modifiers from the state's bits.
TEST(XKeyTest, EachEventFillsTheKeyPressItDescribes) {
  struct Case {
    const char* name;
    XKeyPress event;
    PressedKey expected;
  };
  const std::vector<Case> cases = {
      {"a", {"AC01", "a", 0}, pressed(keyA, 'a')},
      {"Shift+a", {"AC01", "A", ShiftMask}, pressed(keyA, 'A', {.shift = true})},
      {"a with Caps Lock", {"AC01", "A", LockMask}, pressed(keyA, 'A')},
      {"Ctrl+a", {"AC01", "a", ControlMask}, pressed(keyA, 'a', {.ctrl = true})},
      {"Alt+s", {"AC02", "s", Mod1Mask}, pressed(keyS, 's', {.alt = true})},
      {"Ctrl+Enter", {"RTRN", "\r", ControlMask}, pressed(enter, 0, {.ctrl = true})},
      {"keypad Enter", {"KPEN", "\r", 0}, pressed(numpadEnter, 0)},
      {"Shift+Tab (no text)", {"TAB", "", ShiftMask}, pressed(tab, 0, {.shift = true})},
      {"Delete", {"DELE", "\x7f", 0}, pressed(del, 0)},
      {"Escape", {"ESC", "\x1b", 0}, pressed(escape, 0)},
      {"F1", {"FK01", "", 0}, pressed(f1, 0)},
      {"keypad 4 with Num Lock", {"KP4", "4", Mod2Mask}, pressed(numpad4, '4')},
      {"keypad 4 without Num Lock", {"KP4", "", 0}, pressed(numpad4, 0)},
      {"a composed after a dead key", {"AC01", "\xc3\xa1", 0}, pressed(keyA, U'á')},
      {"n-tilde of a Spanish layout", {"AC10", "\xc3\xb1", 0}, pressed(semicolon, U'ñ')},
      {"AltGr+e (euro sign)",
       {"AD03", "\xe2\x82\xac", Mod5Mask},
       pressed(keyE, U'€', {.altGr = true})},
      {"a letter beyond the BMP", {"AC01", "\xf0\x9d\x90\x80", 0}, pressed(keyA, U'\U0001D400')},
      {"Super+a", {"AC01", "a", Mod4Mask}, pressed(keyA, 'a', {.meta = true})},
      {"a key without a name", {"", "q", 0}, pressed(unknown, 'q')},
      {"a name of no known key", {"I248", "x", 0}, pressed(unknown, 'x')},
      {"left Shift alone", {"LFSH", "", ShiftMask}, pressed(unknown, 0, {.shift = true})},
      // Texts that hold no one printable character.
      {"two characters", {"AC01", "ab", 0}, pressed(keyA, 0)},
      {"a cut-off sequence", {"AC01", "\xc3", 0}, pressed(keyA, 0)},
      {"a stray continuation byte", {"AC01", "\x81", 0}, pressed(keyA, 0)},
  };
  for (const Case& c : cases) {
    const PressedKey seen = pressedKeyOf(c.event, kBits);
    EXPECT_EQ(seen, c.expected) << c.name << ": key " << static_cast<int>(seen.key)
                                << ", character " << static_cast<std::uint32_t>(seen.character);
  }
}

// Alt on another bit than Mod1: the map decides, not a fixed bit.
TEST(XKeyTest, TheModifiersFollowTheMapsBits) {
  constexpr ModifierBits kAltOnMod3{.alt = Mod3Mask, .altGr = 0, .meta = 0};
  EXPECT_EQ(pressedKeyOf({"AC02", "s", Mod3Mask}, kAltOnMod3), pressed(keyS, 's', {.alt = true}));
  EXPECT_EQ(pressedKeyOf({"AC02", "s", Mod1Mask}, kAltOnMod3), pressed(keyS, 's'));
}

}  // namespace
}  // namespace trebolix
