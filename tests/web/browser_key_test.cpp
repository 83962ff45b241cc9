#include "web/browser_key.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/pressed_keys.hpp"

namespace trebolix {
namespace {

using enum PhysicalKey;

// The modifiers as the event reports them; AltGraph is Held's altGr.
BrowserKey event(const char* code, const char* key, Held held = {}) {
  return BrowserKey{code, key, held.shift, held.ctrl, held.alt, held.altGr, held.meta};
}

// KeyboardEvent.code names the key; KeyboardEvent.key is its character when it is one
// printable character, and a key's name otherwise.
TEST(BrowserKeyTest, EachEventFillsTheKeyPressItDescribes) {
  struct Case {
    const char* name;
    BrowserKey event;
    PressedKey expected;
  };
  const Held ctrl{.ctrl = true};
  const Held altGr{.ctrl = true, .alt = true, .altGr = true};
  const std::vector<Case> cases = {
      {"a", event("KeyA", "a"), pressed(keyA, 'a')},
      {"Shift+a", event("KeyA", "A", {.shift = true}), pressed(keyA, 'A', {.shift = true})},
      {"Ctrl+a", event("KeyA", "a", ctrl), pressed(keyA, 'a', ctrl)},
      {"Ctrl+[", event("BracketLeft", "[", ctrl), pressed(bracketLeft, '[', ctrl)},
      {"Space", event("Space", " "), pressed(space, ' ')},
      {"Enter", event("Enter", "Enter"), pressed(enter, 0)},
      {"keypad Enter", event("NumpadEnter", "Enter"), pressed(numpadEnter, 0)},
      {"Ctrl+Delete", event("Delete", "Delete", ctrl), pressed(del, 0, ctrl)},
      {"keypad 7 without Num Lock", event("Numpad7", "Home"), pressed(numpad7, 0)},
      {"n-tilde", event("Semicolon", "\xC3\xB1"), pressed(semicolon, U'ñ')},
      {"a dead key", event("BracketLeft", "Dead"), pressed(bracketLeft, 0)},
      {"a-acute, composed", event("KeyA", "\xC3\xA1"), pressed(keyA, U'á')},
      {"AltGr+e (euro sign)", event("KeyE", "\xE2\x82\xAC", altGr), pressed(keyE, U'€', altGr)},
      {"Cyrillic ef", event("KeyA", "\xD1\x84", ctrl), pressed(keyA, U'ф', ctrl)},
      {"an emoji", event("KeyX", "\xF0\x9F\x98\x80"), pressed(keyX, 0x1F600)},
      {"two characters", event("KeyX", "ab"), pressed(keyX, 0)},
      {"a broken sequence", event("KeyX", "\xC3("), pressed(keyX, 0)},
      {"Shift alone", event("ShiftLeft", "Shift", {.shift = true}),
       pressed(unknown, 0, {.shift = true})},
      {"Command+r", event("KeyR", "r", {.meta = true}), pressed(keyR, 'r', {.meta = true})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pressedKeyOf(c.event), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace trebolix
