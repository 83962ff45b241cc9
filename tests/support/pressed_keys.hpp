// Key presses as the tests write them: the physical key, the character it delivers and
// the modifiers held.
#pragma once

#include "keys/pressed_key.hpp"

namespace trebolix {

struct Held {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool altGr = false;
  bool meta = false;
};

inline PressedKey pressed(PhysicalKey key, char32_t character, Held held = {}) {
  return PressedKey{key, character, held.shift, held.ctrl, held.alt, held.altGr, held.meta};
}

}  // namespace trebolix
