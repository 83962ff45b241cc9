#include "web/browser_key.hpp"

#include <cstdint>

#include "keys/physical_keys.hpp"

namespace trebolix {

namespace {

// The one code point that `text` holds in UTF-8, or 0 when it holds none, several, or a
// key's name ("Enter", "Dead").
char32_t onlyCodePoint(std::string_view text) {
  if (text.empty()) {
    return 0;
  }
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    length = 1;
    value = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() != length) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto trail = static_cast<unsigned char>(text[i]);
    if ((trail & 0xC0) != 0x80) {
      return 0;
    }
    value = (value << 6) | (trail & 0x3F);
  }
  return value;
}

}  // namespace

PressedKey pressedKeyOf(const BrowserKey& event) {
  const char32_t typed = onlyCodePoint(event.key);
  return PressedKey{
      .key = physicalKeyOfCode(event.code),
      .character = typed >= 0x20 && typed != 0x7F ? typed : 0,
      .shift = event.shift,
      .ctrl = event.ctrl,
      .alt = event.alt,
      .altGr = event.altGraph,
      .meta = event.meta,
  };
}

}  // namespace trebolix
