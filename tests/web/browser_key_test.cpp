#include "web/browser_key.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace trebolix {
namespace {

using enum PhysicalKey;

struct Flags {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool altGraph = false;
  bool meta = false;
};

BrowserKey event(const char* code, const char* key, Flags f = {}) {
  return BrowserKey{code, key, f.shift, f.ctrl, f.alt, f.altGraph, f.meta};
}

PressedKey described(PhysicalKey key, char32_t character, Flags f = {}) {
  return PressedKey{key, character, f.shift, f.ctrl, f.alt, f.altGraph, f.meta};
}

// KeyboardEvent.code names the key; KeyboardEvent.key is its character when it is one
// printable character, and a key's name otherwise.
TEST(BrowserKeyTest, EachEventFillsTheKeyPressItDescribes) {
  struct Case {
    const char* name;
    BrowserKey event;
    PressedKey expected;
  };
  const Flags ctrl{.ctrl = true};
  const Flags altGr{.ctrl = true, .alt = true, .altGraph = true};
  const std::vector<Case> cases = {
      {"a", event("KeyA", "a"), described(keyA, 'a')},
      {"Shift+a", event("KeyA", "A", {.shift = true}), described(keyA, 'A', {.shift = true})},
      {"Ctrl+a", event("KeyA", "a", ctrl), described(keyA, 'a', ctrl)},
      {"Ctrl+[", event("BracketLeft", "[", ctrl), described(bracketLeft, '[', ctrl)},
      {"Space", event("Space", " "), described(space, ' ')},
      {"Enter", event("Enter", "Enter"), described(enter, 0)},
      {"keypad Enter", event("NumpadEnter", "Enter"), described(numpadEnter, 0)},
      {"Ctrl+Delete", event("Delete", "Delete", ctrl), described(del, 0, ctrl)},
      {"keypad 7 without Num Lock", event("Numpad7", "Home"), described(numpad7, 0)},
      {"n-tilde", event("Semicolon", "\xC3\xB1"), described(semicolon, U'ñ')},
      {"a dead key", event("BracketLeft", "Dead"), described(bracketLeft, 0)},
      {"a-acute, composed", event("KeyA", "\xC3\xA1"), described(keyA, U'á')},
      {"AltGr+e (euro sign)", event("KeyE", "\xE2\x82\xAC", altGr), described(keyE, U'€', altGr)},
      {"Cyrillic ef", event("KeyA", "\xD1\x84", ctrl), described(keyA, U'ф', ctrl)},
      {"an emoji", event("KeyX", "\xF0\x9F\x98\x80"), described(keyX, 0x1F600)},
      {"two characters", event("KeyX", "ab"), described(keyX, 0)},
      {"a broken sequence", event("KeyX", "\xC3("), described(keyX, 0)},
      {"Shift alone", event("ShiftLeft", "Shift", {.shift = true}),
       described(unknown, 0, {.shift = true})},
      {"Command+r", event("KeyR", "r", {.meta = true}), described(keyR, 'r', {.meta = true})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pressedKeyOf(c.event), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace trebolix
