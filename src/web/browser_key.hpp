// A browser's key press as the key rule's PressedKey: KeyboardEvent.code names the key's
// place, KeyboardEvent.key the character typed (already shaped by the layout, Shift, Caps
// Lock, AltGr and a dead key typed before it) or the name of a key without one.
#pragma once

#include <string_view>

#include "keys/pressed_key.hpp"

namespace trebolix {

struct BrowserKey {
  std::string_view code;  // KeyboardEvent.code
  std::string_view key;   // KeyboardEvent.key, UTF-8
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  // getModifierState("AltGraph"): on some systems AltGr sets the Ctrl and Alt flags too.
  bool altGraph = false;
  bool meta = false;
};

PressedKey pressedKeyOf(const BrowserKey& event);

}  // namespace trebolix
