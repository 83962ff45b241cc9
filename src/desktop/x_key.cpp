#include "desktop/x_key.hpp"

#include <X11/X.h>

#include "keys/physical_keys.hpp"
#include "keys/typed_character.hpp"

namespace trebolix {

PressedKey pressedKeyOf(const XKeyPress& press, const ModifierBits& bits) {
  return PressedKey{
      .key = physicalKeyOfXkbName(press.keyName),
      .character = typedCharacter(press.text),
      .shift = (press.state & ShiftMask) != 0,
      .ctrl = (press.state & ControlMask) != 0,
      .alt = (press.state & bits.alt) != 0,
      .altGr = (press.state & bits.altGr) != 0,
      .meta = (press.state & bits.meta) != 0,
  };
}

}  // namespace trebolix
