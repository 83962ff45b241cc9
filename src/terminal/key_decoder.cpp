#include "terminal/key_decoder.hpp"

#include <array>
#include <cstdint>
#include <optional>

#include "keys/physical_keys.hpp"

namespace trebolix {
namespace {

using enum PhysicalKey;

constexpr char kEscape = 0x1B;
// Longer than any key's sequence: kept bytes beyond this are no key and are dropped.
constexpr std::size_t kLongestSequence = 64;

// What the bytes at the front make: a key, bytes of no key, or too few bytes to tell.
struct Parsed {
  enum class Kind { key, none, incomplete };
  Kind kind = Kind::none;
  std::size_t length = 0;
  PressedKey press{};
};

Parsed keyOf(std::size_t length, PressedKey press) {
  return Parsed{Parsed::Kind::key, length, press};
}
Parsed noKey(std::size_t length) {
  return Parsed{Parsed::Kind::none, length, {}};
}
Parsed incomplete() {
  return Parsed{Parsed::Kind::incomplete, 0, {}};
}

PressedKey keyPress(PhysicalKey key) {
  return PressedKey{.key = key};
}
PressedKey characterPress(char32_t character) {
  return PressedKey{.character = character};
}

// The modifier parameter of xterm's sequences and of the kitty protocol: 1 + a bit each
// for Shift 1, Alt 2, Ctrl 4, and 8, 16 and 32 for the keys the system keeps (xterm's
// Meta, kitty's Super, Hyper and Meta). Caps Lock and Num Lock (64, 128) change nothing.
void applyModifiers(int parameter, PressedKey& press) {
  const int bits = parameter > 0 ? parameter - 1 : 0;
  press.shift = press.shift || (bits & 1) != 0;
  press.alt = press.alt || (bits & 2) != 0;
  press.ctrl = press.ctrl || (bits & 4) != 0;
  press.meta = press.meta || (bits & (8 | 16 | 32)) != 0;
}

// The bytes a terminal sends for Ctrl with a key, and Enter, Tab and Backspace.
PressedKey controlPress(std::uint8_t byte) {
  switch (byte) {
    case 0x00:
      return PressedKey{.key = space, .character = ' ', .ctrl = true};
    case '\t':
      return keyPress(tab);
    case '\r':
      return keyPress(enter);
    case 0x7F:
      return keyPress(backspace);
    default:
      break;
  }
  if (byte <= 0x1A) {
    return PressedKey{.character = static_cast<char32_t>('a' + byte - 1), .ctrl = true};
  }
  return PressedKey{.character = static_cast<char32_t>(byte | 0x40), .ctrl = true};
}

Parsed parseUtf8(std::string_view bytes, bool final) {
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  std::size_t length = 0;
  char32_t point = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07;
  } else {
    return noKey(1);
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) {
      return final ? noKey(bytes.size()) : incomplete();
    }
    const auto next = static_cast<std::uint8_t>(bytes[i]);
    if ((next & 0xC0) != 0x80) {
      return noKey(i);
    }
    point = point << 6 | (next & 0x3F);
  }
  const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
  const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
  if (overlong || surrogate || point > 0x10FFFF) {
    return noKey(length);
  }
  return keyOf(length, characterPress(point));
}

// A key sent as one byte or one character, no escape.
Parsed parsePlain(std::string_view bytes, bool final, InputEncoding encoding) {
  const auto byte = static_cast<std::uint8_t>(bytes[0]);
  if (byte < 0x20 || byte == 0x7F) {
    return keyOf(1, controlPress(byte));
  }
  if (byte < 0x80) {
    return keyOf(1, characterPress(byte));
  }
  return encoding == InputEncoding::utf8 ? parseUtf8(bytes, final) : noKey(1);
}

// The numbers of a sequence's parameters: fields split by ';', each split by ':' into
// sub-parameters; an empty one is 0.
using Fields = std::vector<std::vector<int>>;

Fields fieldsOf(std::string_view parameters) {
  Fields fields(1, std::vector<int>(1, 0));
  for (const char c : parameters) {
    if (c == ';') {
      fields.emplace_back(1, 0);
    } else if (c == ':') {
      fields.back().push_back(0);
    } else if (c >= '0' && c <= '9') {
      int& value = fields.back().back();
      value = value < 100'000 ? value * 10 + (c - '0') : value;
    }
  }
  return fields;
}

int fieldAt(const Fields& fields, std::size_t field, std::size_t sub, int fallback) {
  if (field >= fields.size() || sub >= fields[field].size() || fields[field][sub] == 0) {
    return fallback;
  }
  return fields[field][sub];
}

// The final letters that name a key by themselves, in CSI and SS3 sequences alike.
std::optional<PhysicalKey> keyOfFinalLetter(char final) {
  switch (final) {
    case 'A':
      return arrowUp;
    case 'B':
      return arrowDown;
    case 'C':
      return arrowRight;
    case 'D':
      return arrowLeft;
    case 'H':
      return home;
    case 'F':
      return end;
    case 'E':  // the keypad's 5 without Num Lock (xterm)
    case 'G':  // the same on the Linux console
      return numpad5;
    case 'P':
      return f1;
    case 'Q':
      return f2;
    case 'R':
      return f3;
    case 'S':
      return f4;
    default:
      return std::nullopt;
  }
}

struct NumberedKey {
  int number;
  PhysicalKey key;
};

// CSI number ~: the VT220 editing keys (and rxvt's 7 and 8 for Home and End), and the
// function keys as xterm and the Linux console number them.
// clang-format off
constexpr auto kTildeKeys = std::to_array<NumberedKey>({
    {1, home}, {2, insert}, {3, del}, {4, end}, {5, pageUp}, {6, pageDown}, {7, home}, {8, end},
    {11, f1}, {12, f2}, {13, f3}, {14, f4}, {15, f5}, {17, f6}, {18, f7}, {19, f8}, {20, f9},
    {21, f10}, {23, f11}, {24, f12},
});

// The keypad's keys in the kitty protocol's private-use code points, and the character
// each types (0 for none: Num Lock off, Enter).
struct KeypadKey {
  int code;
  PhysicalKey key;
  char32_t character;
};
constexpr auto kKittyKeypad = std::to_array<KeypadKey>({
    {57399, numpad0, '0'}, {57400, numpad1, '1'}, {57401, numpad2, '2'}, {57402, numpad3, '3'},
    {57403, numpad4, '4'}, {57404, numpad5, '5'}, {57405, numpad6, '6'}, {57406, numpad7, '7'},
    {57407, numpad8, '8'}, {57408, numpad9, '9'}, {57409, numpadDecimal, '.'},
    {57410, numpadDivide, '/'}, {57411, numpadMultiply, '*'}, {57412, numpadSubtract, '-'},
    {57413, numpadAdd, '+'}, {57414, numpadEnter, 0}, {57415, unknown, '='},
    {57417, numpad4, 0}, {57418, numpad6, 0}, {57419, numpad8, 0}, {57420, numpad2, 0},
    {57421, numpad9, 0}, {57422, numpad3, 0}, {57423, numpad7, 0}, {57424, numpad1, 0},
    {57425, numpad0, 0}, {57426, numpadDecimal, 0}, {57427, numpad5, 0},
});
// clang-format on

// A key by the code of the kitty protocol (CSI code u) or of modifyOtherKeys (CSI 27 ; m ;
// code ~): Enter, Tab, Escape and Backspace by their control codes, the keypad by its own,
// any other key by the character it types. `shifted` is the character with Shift, and
// `base` the character of the key's place on a US layout, where the terminal sends them.
std::optional<PressedKey> pressOfCode(int code, int shifted, int base) {
  switch (code) {
    case '\r':
      return keyPress(enter);
    case '\t':
      return keyPress(tab);
    case kEscape:
      return keyPress(escape);
    case '\b':
    case 0x7F:
      return keyPress(backspace);
    default:
      break;
  }
  for (const KeypadKey& keypad : kKittyKeypad) {
    if (keypad.code == code) {
      return PressedKey{.key = keypad.key, .character = keypad.character};
    }
  }
  const auto typesACharacter = [](int c) {
    const bool privateUse = c >= 0xE000 && c <= 0xF8FF;
    return c >= 0x20 && c != 0x7F && !privateUse && c <= 0x10FFFF;
  };
  if (!typesACharacter(code)) {
    return std::nullopt;  // a key of no character the rule knows: F13 and up, media keys
  }
  // The shifted character as sent, unless it is none a key can type.
  PressedKey press =
      characterPress(static_cast<char32_t>(typesACharacter(shifted) ? shifted : code));
  if (base > 0) {
    press.key = physicalKeyOfCharacter(static_cast<char32_t>(base));
  }
  return press;
}

// A CSI sequence's key from its parameters and final byte; nothing for no key.
std::optional<PressedKey> csiPress(std::string_view parameters, char final) {
  if (!parameters.empty() && parameters.front() >= '<' && parameters.front() <= '?') {
    return std::nullopt;  // a private sequence: a terminal's report, not a key
  }
  const Fields fields = fieldsOf(parameters);
  constexpr int kKeyRelease = 3;  // the kitty protocol's event types: 1 press, 2 repeat
  if (fieldAt(fields, 1, 1, 1) == kKeyRelease) {
    return std::nullopt;
  }
  std::optional<PressedKey> press;
  int modifiers = fieldAt(fields, 1, 0, 1);
  if (const auto key = keyOfFinalLetter(final)) {
    press = keyPress(*key);
  } else if (final == 'Z') {
    press = PressedKey{.key = tab, .shift = true};
  } else if (final == 'u') {
    press =
        pressOfCode(fieldAt(fields, 0, 0, 0), fieldAt(fields, 0, 1, 0), fieldAt(fields, 0, 2, 0));
  } else if (final == '~') {
    const int number = fieldAt(fields, 0, 0, 0);
    constexpr int kModifyOtherKeys = 27;
    if (number == kModifyOtherKeys) {
      press = pressOfCode(fieldAt(fields, 2, 0, 0), 0, 0);
    }
    for (const NumberedKey& entry : kTildeKeys) {
      if (entry.number == number) {
        press = keyPress(entry.key);
      }
    }
  }
  if (press) {
    applyModifiers(modifiers, *press);
  }
  return press;
}

Parsed parseEscape(std::string_view bytes, bool final, InputEncoding encoding);

// ESC [ ...: parameter bytes, intermediate bytes, one final byte. The Linux console's F1..
// F5 are ESC [ [ A .. E.
Parsed parseCsi(std::string_view bytes, bool final) {
  const PressedKey altBracket{.character = '[', .alt = true};
  if (bytes.size() > 2 && bytes[2] == '[') {
    if (bytes.size() == 3) {
      return final ? keyOf(2, altBracket) : incomplete();
    }
    const char letter = bytes[3];
    if (letter >= 'A' && letter <= 'E') {
      constexpr std::array kConsoleKeys{f1, f2, f3, f4, f5};
      return keyOf(4, keyPress(kConsoleKeys[static_cast<std::size_t>(letter - 'A')]));
    }
    return noKey(4);
  }
  std::size_t at = 2;
  while (at < bytes.size() && bytes[at] >= 0x30 && bytes[at] <= 0x3F) {
    ++at;
  }
  while (at < bytes.size() && bytes[at] >= 0x20 && bytes[at] <= 0x2F) {
    ++at;
  }
  if (at == bytes.size()) {
    if (!final) {
      return incomplete();
    }
    return at == 2 ? keyOf(2, altBracket) : noKey(at);
  }
  const char last = bytes[at];
  if (last < 0x40 || last > 0x7E) {
    return noKey(at);  // broken off: what follows is read afresh
  }
  const auto press = csiPress(bytes.substr(2, at - 2), last);
  return press ? keyOf(at + 1, *press) : noKey(at + 1);
}

// ESC O letter, with a modifier digit before the letter in some terminals.
Parsed parseSs3(std::string_view bytes, bool final) {
  std::size_t at = 2;
  int modifiers = 1;
  while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9') {
    modifiers = bytes[at] - '0';
    ++at;
  }
  if (at == bytes.size()) {
    if (!final) {
      return incomplete();
    }
    return at == 2 ? keyOf(2, PressedKey{.character = 'O', .alt = true}) : noKey(at);
  }
  std::optional<PressedKey> press;
  if (const auto key = keyOfFinalLetter(bytes[at])) {
    press = keyPress(*key);
  } else if (bytes[at] == 'M') {
    press = keyPress(numpadEnter);  // the keypad's Enter in application mode
  }
  if (!press) {
    return noKey(at + 1);
  }
  applyModifiers(modifiers, *press);
  return keyOf(at + 1, *press);
}

Parsed parseAt(std::string_view bytes, bool final, InputEncoding encoding) {
  return bytes[0] == kEscape ? parseEscape(bytes, final, encoding)
                             : parsePlain(bytes, final, encoding);
}

Parsed parseEscape(std::string_view bytes, bool final, InputEncoding encoding) {
  if (bytes.size() == 1) {
    return final ? keyOf(1, keyPress(escape)) : incomplete();
  }
  if (bytes[1] == '[') {
    return parseCsi(bytes, final);
  }
  if (bytes[1] == 'O') {
    return parseSs3(bytes, final);
  }
  // Alt held: the escape, then the key's own bytes (a character, or a whole sequence).
  Parsed held = parseAt(bytes.substr(1), final, encoding);
  if (held.kind == Parsed::Kind::incomplete) {
    return held;
  }
  held.length += 1;
  held.press.alt = true;
  return held;
}

}  // namespace

void KeyDecoder::decode(std::string_view bytes, std::vector<PressedKey>& presses) {
  kept_.append(bytes);
  decodeKept(false, presses);
  if (kept_.size() > kLongestSequence) {
    decodeKept(true, presses);
  }
}

void KeyDecoder::finish(std::vector<PressedKey>& presses) {
  decodeKept(true, presses);
}

void KeyDecoder::decodeKept(bool final, std::vector<PressedKey>& presses) {
  const std::string_view bytes = kept_;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const Parsed parsed = parseAt(bytes.substr(at), final, encoding_);
    if (parsed.kind == Parsed::Kind::incomplete) {
      break;
    }
    if (parsed.kind == Parsed::Kind::key) {
      presses.push_back(parsed.press);
    }
    at += parsed.length;
  }
  kept_.erase(0, at);
}

}  // namespace trebolix
