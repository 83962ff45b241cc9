#include "web/browser_key.hpp"

#include "keys/physical_keys.hpp"
#include "keys/typed_character.hpp"

namespace trebolix {

PressedKey pressedKeyOf(const BrowserKey& event) {
  return PressedKey{
      .key = physicalKeyOfCode(event.code),
      .character = typedCharacter(event.key),
      .shift = event.shift,
      .ctrl = event.ctrl,
      .alt = event.alt,
      .altGr = event.altGraph,
      .meta = event.meta,
  };
}

}  // namespace trebolix
