#include "keys/key_rule.hpp"

#include <cstdint>

#include "keys/physical_keys.hpp"

namespace trebolix {

namespace {

using enum PhysicalKey;

const KeyOutcome kNothing{};

KeyOutcome store(char32_t code, PhysicalKey key) {
  return KeyOutcome{StoredKey{static_cast<std::uint8_t>(code), scanCodeOf(key)},
                    WindowCommand::none};
}

KeyOutcome storeExtended(PhysicalKey key) {
  const std::uint8_t scanCode = scanCodeOf(key);
  return scanCode == 0 ? kNothing : KeyOutcome{StoredKey{0, scanCode}, WindowCommand::none};
}

KeyOutcome command(WindowCommand windowCommand) {
  return KeyOutcome{std::nullopt, windowCommand};
}

bool isEnter(PhysicalKey key) {
  return key == enter || key == numpadEnter;
}

// The keys without a character, which store an extended key whatever the modifiers: the
// function keys, the keys that move and edit, and the keypad's keys when Num Lock is off.
bool typesNoCharacter(PhysicalKey key) {
  return (key >= f1 && key <= f12) || (key >= insert && key <= arrowRight) ||
         (key >= numpad0 && key <= numpadDecimal);
}

// The keys whose character is a control character.
char32_t controlCharacterOf(PhysicalKey key) {
  switch (key) {
    case enter:
    case numpadEnter:
      return '\r';
    case tab:
      return '\t';
    case backspace:
      return '\b';
    case escape:
      return 0x1B;
    default:
      return 0;
  }
}

bool isLatinLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A character the key queue can hold: printable Latin-1.
bool isStorable(char32_t c) {
  return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF);
}

// The letter a Ctrl shortcut names: the one typed, or on a layout without Latin letters
// the one at the key's place.
char32_t ctrlLetterOf(const PressedKey& press) {
  if (isLatinLetter(press.character)) {
    return press.character | 0x20;
  }
  if (!isStorable(press.character) && press.key >= keyA && press.key <= keyZ) {
    return 'a' + static_cast<char32_t>(press.key) - static_cast<char32_t>(keyA);
  }
  return 0;
}

// Ctrl held: a letter gives its control code 1..26, and the other characters of 64..126
// theirs ([ 27, \ 28, ] 29, ^ 30, _ 31), / gives 31, as the systems' keyboards do; Enter
// gives a line feed, Space a blank, Tab, Backspace and Escape their own characters. The
// digits and the characters whose control code is 0 (@, `) store nothing; any other
// character is stored as typed.
KeyOutcome translateCtrl(const PressedKey& press, PhysicalKey key) {
  if (isEnter(key)) {
    return store('\n', enter);
  }
  if (const char32_t control = controlCharacterOf(key); control != 0) {
    return store(control, key);
  }
  if (const char32_t letter = ctrlLetterOf(press); letter != 0) {
    return store(letter & 0x1F, key);
  }
  const char32_t c = press.character;
  if (c == ' ') {
    return store(' ', key);
  }
  if (c >= '0' && c <= '9') {
    return kNothing;
  }
  if (c >= '@' && c <= '~') {
    return (c & 0x1F) == 0 ? kNothing : store(c & 0x1F, key);
  }
  if (c == '/') {
    return store(0x1F, key);
  }
  return isStorable(c) ? store(c, key) : kNothing;
}

// Alt held: Alt+Enter and Alt+F4 belong to the window; a key with a scan code becomes an
// extended key, but not with Ctrl as well, and Alt+Space stores nothing.
KeyOutcome translateAlt(const PressedKey& press, PhysicalKey key) {
  if (press.ctrl || key == space) {
    return kNothing;
  }
  return storeExtended(key);
}

}  // namespace

KeyOutcome translateKey(const PressedKey& press) {
  if (press.meta) {
    return kNothing;  // the system's shortcuts
  }
  PressedKey plain = press;
  if (plain.altGr) {
    plain.ctrl = false;
    plain.alt = false;
  }
  const PhysicalKey key =
      plain.key != unknown ? plain.key : physicalKeyOfCharacter(plain.character);
  if (plain.alt && isEnter(key)) {
    return command(WindowCommand::nextDisplayMode);
  }
  if (plain.alt && key == f4) {
    return command(WindowCommand::close);
  }
  if (plain.character == 0 && typesNoCharacter(key)) {
    return storeExtended(key);
  }
  if (plain.alt) {
    return translateAlt(plain, key);
  }
  if (plain.ctrl) {
    return translateCtrl(plain, key);
  }
  if (const char32_t control = controlCharacterOf(key); control != 0) {
    return store(control, key);
  }
  return isStorable(plain.character) ? store(plain.character, key) : kNothing;
}

bool browserKeeps(const PressedKey& press) {
  if (press.meta) {
    return true;
  }
  switch (press.key) {
    case f5:
    case f11:
    case f12:
    case tab:
      return true;
    case f4:
      return press.alt;
    case pageUp:
    case pageDown:
      return press.ctrl;
    default:
      break;
  }
  if (press.ctrl && !press.alt && !press.altGr) {
    const char32_t letter = ctrlLetterOf(press);
    return letter == 'w' || letter == 't' || letter == 'n';
  }
  return false;
}

}  // namespace trebolix
