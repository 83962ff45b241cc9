// An X key press as the key rule's PressedKey.
//
// The window's key presses are read on the program's own connection (key_reader.hpp):
// the XKB name of the key's place tells which key it is, whatever the layout; the text
// that Xlib's input method gives for it, looked up without Ctrl and Alt, is the character
// the layout types (shaped by Shift, Caps Lock, AltGr and a dead key typed before it); the
// event's modifier state gives the modifiers.
#pragma once

#include <string_view>

#include "keys/pressed_key.hpp"

namespace trebolix {

// The bits of an event's modifier state that the keyboard's map gives Alt, AltGr and the
// system's key (Shift and Ctrl have bits of their own).
struct ModifierBits {
  unsigned alt = 0;    // Alt_L, Alt_R, Meta_L, Meta_R: Mod1 on most maps
  unsigned altGr = 0;  // ISO_Level3_Shift, Mode_switch: Mod5 on most maps
  unsigned meta = 0;   // Super_L, Super_R, Hyper_L, Hyper_R: Mod4 on most maps
};

struct XKeyPress {
  std::string_view keyName;  // "AC01", "TAB", "KP4"; empty when the key has none
  std::string_view text;     // the input method's text, UTF-8; empty for none
  unsigned state = 0;        // the event's modifier state
};

PressedKey pressedKeyOf(const XKeyPress& press, const ModifierBits& bits);

}  // namespace trebolix
