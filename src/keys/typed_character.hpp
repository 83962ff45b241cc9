// The character a key press types, from the text that the system delivers for it in
// UTF-8 (a browser's KeyboardEvent.key, an X input method's lookup, a terminal's bytes).
#pragma once

#include <cstddef>
#include <string_view>

namespace trebolix {

// The printable character that `text` holds, as PressedKey::character takes it: 0 when the
// text holds none, more than one, a control character (Enter's 13, Delete's 127), a key's
// name ("Enter", "Dead") or bytes that are no UTF-8.
inline char32_t typedCharacter(std::string_view text) {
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
  return value >= 0x20 && value != 0x7F ? value : 0;
}

}  // namespace trebolix
