// The keyboard's keys as data: for each physical key, its PC scan code (set 1), the names
// the browser (KeyboardEvent.code) and X's keyboard extension (XKB key names) give its
// place, and what it types on a US layout. Front ends look their keys up here.
#pragma once

#include <cstdint>
#include <string_view>

#include "keys/pressed_key.hpp"

namespace trebolix {

// The key's scan code (set 1), which an extended key stores; 0 for unknown.
std::uint8_t scanCodeOf(PhysicalKey key);

// The key of a KeyboardEvent.code ("KeyA", "Digit4", "NumpadEnter"); unknown for others.
PhysicalKey physicalKeyOfCode(std::string_view code);

// The key of an XKB key name ("AC01", "AE04", "KPEN"); unknown for others.
PhysicalKey physicalKeyOfXkbName(std::string_view name);

// The key that types `character` on a US layout, with or without Shift; unknown when none
// does.
PhysicalKey physicalKeyOfCharacter(char32_t character);

}  // namespace trebolix
