#include "desktop/x_key.hpp"

#include <gtest/gtest.h>

#include <vector>

// Last: X's macros (None) clash with names in GoogleTest's headers.
#include <X11/X.h>

namespace trebolix {
namespace {

using enum PhysicalKey;

// The bits of the usual map: Alt on Mod1, the system's key on Mod4, AltGr on Mod5.
constexpr ModifierBits kBits{.alt = Mod1Mask, .altGr = Mod5Mask, .meta = Mod4Mask};

struct Held {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool altGr = false;
  bool meta = false;
};

PressedKey described(PhysicalKey key, char32_t character, Held held = {}) {
  return PressedKey{key, character, held.shift, held.ctrl, held.alt, held.altGr, held.meta};
}

// The key comes from its XKB name alone, the character from the input method's text
// alone (one printable character, or none), the modifiers from the state's bits.
TEST(XKeyTest, EachEventFillsTheKeyPressItDescribes) {
  struct Case {
    const char* name;
    XKeyPress event;
    PressedKey expected;
  };
  const std::vector<Case> cases = {
      {"a", {"AC01", "a", 0}, described(keyA, 'a')},
      {"Shift+a", {"AC01", "A", ShiftMask}, described(keyA, 'A', {.shift = true})},
      {"a with Caps Lock", {"AC01", "A", LockMask}, described(keyA, 'A')},
      {"Ctrl+a", {"AC01", "a", ControlMask}, described(keyA, 'a', {.ctrl = true})},
      {"Alt+s", {"AC02", "s", Mod1Mask}, described(keyS, 's', {.alt = true})},
      {"Ctrl+Enter", {"RTRN", "\r", ControlMask}, described(enter, 0, {.ctrl = true})},
      {"keypad Enter", {"KPEN", "\r", 0}, described(numpadEnter, 0)},
      {"Shift+Tab (no text)", {"TAB", "", ShiftMask}, described(tab, 0, {.shift = true})},
      {"Delete", {"DELE", "\x7f", 0}, described(del, 0)},
      {"Escape", {"ESC", "\x1b", 0}, described(escape, 0)},
      {"F1", {"FK01", "", 0}, described(f1, 0)},
      {"keypad 4 with Num Lock", {"KP4", "4", Mod2Mask}, described(numpad4, '4')},
      {"keypad 4 without Num Lock", {"KP4", "", 0}, described(numpad4, 0)},
      {"a composed after a dead key", {"AC01", "\xc3\xa1", 0}, described(keyA, U'á')},
      {"n-tilde of a Spanish layout", {"AC10", "\xc3\xb1", 0}, described(semicolon, U'ñ')},
      {"AltGr+e (euro sign)",
       {"AD03", "\xe2\x82\xac", Mod5Mask},
       described(keyE, U'€', {.altGr = true})},
      {"a letter beyond the BMP", {"AC01", "\xf0\x9d\x90\x80", 0}, described(keyA, U'\U0001D400')},
      {"Super+a", {"AC01", "a", Mod4Mask}, described(keyA, 'a', {.meta = true})},
      {"a key without a name", {"", "q", 0}, described(unknown, 'q')},
      {"a name of no known key", {"I248", "x", 0}, described(unknown, 'x')},
      {"left Shift alone", {"LFSH", "", ShiftMask}, described(unknown, 0, {.shift = true})},
      // Texts that hold no one printable character.
      {"two characters", {"AC01", "ab", 0}, described(keyA, 0)},
      {"a cut-off sequence", {"AC01", "\xc3", 0}, described(keyA, 0)},
      {"a stray continuation byte", {"AC01", "\x81", 0}, described(keyA, 0)},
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
  EXPECT_EQ(pressedKeyOf({"AC02", "s", Mod3Mask}, kAltOnMod3), described(keyS, 's', {.alt = true}));
  EXPECT_EQ(pressedKeyOf({"AC02", "s", Mod1Mask}, kAltOnMod3), described(keyS, 's'));
}

}  // namespace
}  // namespace trebolix
