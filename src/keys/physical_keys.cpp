#include "keys/physical_keys.hpp"

#include <array>

namespace trebolix {

namespace {

struct KeyRow {
  PhysicalKey key;
  std::string_view code;     // KeyboardEvent.code
  std::string_view xkbName;  // the XKB key name of its place
  std::uint8_t scanCode;     // set 1
  char plain;                // what it types on a US layout, 0 for none
  char shifted;
};

using enum PhysicalKey;

// clang-format off
constexpr auto kKeys = std::to_array<KeyRow>({
    {keyA, "KeyA", "AC01", 30, 'a', 'A'}, {keyB, "KeyB", "AB05", 48, 'b', 'B'},
    {keyC, "KeyC", "AB03", 46, 'c', 'C'}, {keyD, "KeyD", "AC03", 32, 'd', 'D'},
    {keyE, "KeyE", "AD03", 18, 'e', 'E'}, {keyF, "KeyF", "AC04", 33, 'f', 'F'},
    {keyG, "KeyG", "AC05", 34, 'g', 'G'}, {keyH, "KeyH", "AC06", 35, 'h', 'H'},
    {keyI, "KeyI", "AD08", 23, 'i', 'I'}, {keyJ, "KeyJ", "AC07", 36, 'j', 'J'},
    {keyK, "KeyK", "AC08", 37, 'k', 'K'}, {keyL, "KeyL", "AC09", 38, 'l', 'L'},
    {keyM, "KeyM", "AB07", 50, 'm', 'M'}, {keyN, "KeyN", "AB06", 49, 'n', 'N'},
    {keyO, "KeyO", "AD09", 24, 'o', 'O'}, {keyP, "KeyP", "AD10", 25, 'p', 'P'},
    {keyQ, "KeyQ", "AD01", 16, 'q', 'Q'}, {keyR, "KeyR", "AD04", 19, 'r', 'R'},
    {keyS, "KeyS", "AC02", 31, 's', 'S'}, {keyT, "KeyT", "AD05", 20, 't', 'T'},
    {keyU, "KeyU", "AD07", 22, 'u', 'U'}, {keyV, "KeyV", "AB04", 47, 'v', 'V'},
    {keyW, "KeyW", "AD02", 17, 'w', 'W'}, {keyX, "KeyX", "AB02", 45, 'x', 'X'},
    {keyY, "KeyY", "AD06", 21, 'y', 'Y'}, {keyZ, "KeyZ", "AB01", 44, 'z', 'Z'},

    {digit1, "Digit1", "AE01",  2, '1', '!'}, {digit2, "Digit2", "AE02",  3, '2', '@'},
    {digit3, "Digit3", "AE03",  4, '3', '#'}, {digit4, "Digit4", "AE04",  5, '4', '$'},
    {digit5, "Digit5", "AE05",  6, '5', '%'}, {digit6, "Digit6", "AE06",  7, '6', '^'},
    {digit7, "Digit7", "AE07",  8, '7', '&'}, {digit8, "Digit8", "AE08",  9, '8', '*'},
    {digit9, "Digit9", "AE09", 10, '9', '('}, {digit0, "Digit0", "AE10", 11, '0', ')'},

    {minus,        "Minus",        "AE11", 12, '-',  '_'},
    {equal,        "Equal",        "AE12", 13, '=',  '+'},
    {bracketLeft,  "BracketLeft",  "AD11", 26, '[',  '{'},
    {bracketRight, "BracketRight", "AD12", 27, ']',  '}'},
    {semicolon,    "Semicolon",    "AC10", 39, ';',  ':'},
    {quote,        "Quote",        "AC11", 40, '\'', '"'},
    {backquote,    "Backquote",    "TLDE", 41, '`',  '~'},
    {backslash,    "Backslash",    "BKSL", 43, '\\', '|'},
    {comma,        "Comma",        "AB08", 51, ',',  '<'},
    {period,       "Period",       "AB09", 52, '.',  '>'},
    {slash,        "Slash",        "AB10", 53, '/',  '?'},
    {intlBackslash, "IntlBackslash", "LSGT", 86, 0, 0},

    {space,     "Space",     "SPCE", 57, ' ', ' '},
    {enter,     "Enter",     "RTRN", 28, 0, 0},
    {tab,       "Tab",       "TAB",  15, 0, 0},
    {backspace, "Backspace", "BKSP", 14, 0, 0},
    {escape,    "Escape",    "ESC",   1, 0, 0},

    {f1, "F1", "FK01", 59, 0, 0}, {f2,  "F2",  "FK02", 60, 0, 0}, {f3,  "F3",  "FK03", 61, 0, 0},
    {f4, "F4", "FK04", 62, 0, 0}, {f5,  "F5",  "FK05", 63, 0, 0}, {f6,  "F6",  "FK06", 64, 0, 0},
    {f7, "F7", "FK07", 65, 0, 0}, {f8,  "F8",  "FK08", 66, 0, 0}, {f9,  "F9",  "FK09", 67, 0, 0},
    {f10, "F10", "FK10", 68, 0, 0}, {f11, "F11", "FK11", 87, 0, 0}, {f12, "F12", "FK12", 88, 0, 0},

    {insert,     "Insert",     "INS",  82, 0, 0}, {del,       "Delete",    "DELE", 83, 0, 0},
    {home,       "Home",       "HOME", 71, 0, 0}, {end,       "End",       "END",  79, 0, 0},
    {pageUp,     "PageUp",     "PGUP", 73, 0, 0}, {pageDown,  "PageDown",  "PGDN", 81, 0, 0},
    {arrowUp,    "ArrowUp",    "UP",   72, 0, 0}, {arrowDown, "ArrowDown", "DOWN", 80, 0, 0},
    {arrowLeft,  "ArrowLeft",  "LEFT", 75, 0, 0}, {arrowRight, "ArrowRight", "RGHT", 77, 0, 0},

    // The keypad's keys share their scan codes with the keys they stand for without Num
    // Lock: 7 is Home, 8 Up, 0 Insert, the decimal point Delete.
    {numpad7, "Numpad7", "KP7", 71, 0, 0}, {numpad8, "Numpad8", "KP8", 72, 0, 0},
    {numpad9, "Numpad9", "KP9", 73, 0, 0}, {numpad4, "Numpad4", "KP4", 75, 0, 0},
    {numpad5, "Numpad5", "KP5", 76, 0, 0}, {numpad6, "Numpad6", "KP6", 77, 0, 0},
    {numpad1, "Numpad1", "KP1", 79, 0, 0}, {numpad2, "Numpad2", "KP2", 80, 0, 0},
    {numpad3, "Numpad3", "KP3", 81, 0, 0}, {numpad0, "Numpad0", "KP0", 82, 0, 0},
    {numpadDecimal,  "NumpadDecimal",  "KPDL", 83, 0, 0},
    {numpadEnter,    "NumpadEnter",    "KPEN", 28, 0, 0},
    {numpadAdd,      "NumpadAdd",      "KPAD", 78, 0, 0},
    {numpadSubtract, "NumpadSubtract", "KPSU", 74, 0, 0},
    {numpadMultiply, "NumpadMultiply", "KPMU", 55, 0, 0},
    {numpadDivide,   "NumpadDivide",   "KPDV", 53, 0, 0},
});
// clang-format on

static_assert(kKeys.size() == static_cast<std::size_t>(numpadDivide),
              "every key but unknown has its row");

const KeyRow* rowOf(PhysicalKey key) {
  for (const KeyRow& row : kKeys) {
    if (row.key == key) {
      return &row;
    }
  }
  return nullptr;
}

template <typename Matches>
PhysicalKey findKey(Matches matches) {
  for (const KeyRow& row : kKeys) {
    if (matches(row)) {
      return row.key;
    }
  }
  return unknown;
}

}  // namespace

std::uint8_t scanCodeOf(PhysicalKey key) {
  const KeyRow* row = rowOf(key);
  return row == nullptr ? 0 : row->scanCode;
}

PhysicalKey physicalKeyOfCode(std::string_view code) {
  return findKey([code](const KeyRow& row) { return row.code == code; });
}

PhysicalKey physicalKeyOfXkbName(std::string_view name) {
  return findKey([name](const KeyRow& row) { return row.xkbName == name; });
}

PhysicalKey physicalKeyOfCharacter(char32_t character) {
  if (character == 0) {
    return unknown;
  }
  return findKey([character](const KeyRow& row) {
    return static_cast<unsigned char>(row.plain) == character ||
           static_cast<unsigned char>(row.shifted) == character;
  });
}

}  // namespace trebolix
