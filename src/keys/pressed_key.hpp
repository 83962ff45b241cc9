// One key press as every front end describes it to the key rule (key_rule.hpp): which key
// it is, by its place on the keyboard, the character it types, and the modifiers held.
// A front end only fills this in from its own event; what the press does is decided once,
// by the rule, for all of them.
#pragma once

#include <cstdint>

namespace trebolix {

// The keys by their place on the keyboard, named after the key at that place on a US PC
// keyboard (as the browser's KeyboardEvent.code names them), whatever the layout prints
// on them.
// clang-format off
enum class PhysicalKey : std::uint8_t {
  unknown,
  keyA, keyB, keyC, keyD, keyE, keyF, keyG, keyH, keyI, keyJ, keyK, keyL, keyM,
  keyN, keyO, keyP, keyQ, keyR, keyS, keyT, keyU, keyV, keyW, keyX, keyY, keyZ,
  digit0, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9,
  minus, equal, bracketLeft, bracketRight, backslash, semicolon, quote, backquote,
  comma, period, slash, intlBackslash,
  space, enter, tab, backspace, escape,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
  insert, del, home, end, pageUp, pageDown, arrowUp, arrowDown, arrowLeft, arrowRight,
  numpad0, numpad1, numpad2, numpad3, numpad4, numpad5, numpad6, numpad7, numpad8, numpad9,
  numpadDecimal, numpadEnter, numpadAdd, numpadSubtract, numpadMultiply, numpadDivide,
};
// clang-format on

struct PressedKey {
  // Which key; unknown when the front end cannot tell (a terminal, which receives
  // characters), and the rule then takes the key that types `character` on a US layout.
  PhysicalKey key = PhysicalKey::unknown;
  // The printable character the key types, as a Unicode code point: shaped by the layout,
  // Shift, Caps Lock and AltGr, and by a dead key typed before it, but not by Ctrl or Alt
  // (Ctrl+a gives 'a'). 0 when the key types no printable character: Enter, Tab,
  // Backspace, Escape, Delete, the function and arrow keys, a dead key itself.
  char32_t character = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool altGr = false;  // AltGr (Level 3): a character of the layout, neither Ctrl nor Alt
  bool meta = false;   // the system's own key (Super, Windows, Command)

  friend bool operator==(const PressedKey&, const PressedKey&) = default;
};

}  // namespace trebolix
