#include "keys/key_rule.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace trebolix {
namespace {

using enum PhysicalKey;

struct Held {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool altGr = false;
  bool meta = false;
};

constexpr Held kNone{};
constexpr Held kShift{.shift = true};
constexpr Held kCtrl{.ctrl = true};
constexpr Held kCtrlShift{.shift = true, .ctrl = true};
constexpr Held kAlt{.alt = true};
constexpr Held kAltShift{.shift = true, .alt = true};
constexpr Held kCtrlAlt{.ctrl = true, .alt = true};
constexpr Held kAltGr{.altGr = true};
// AltGr as some systems report it in a browser: Ctrl and Alt set as well.
constexpr Held kAltGrWithCtrlAlt{.ctrl = true, .alt = true, .altGr = true};
constexpr Held kMeta{.meta = true};

PressedKey press(PhysicalKey key, char32_t character, Held held = kNone) {
  return PressedKey{key, character, held.shift, held.ctrl, held.alt, held.altGr, held.meta};
}

KeyOutcome stores(int code, int scanCode) {
  return KeyOutcome{StoredKey{static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(scanCode)},
                    WindowCommand::none};
}

const KeyOutcome kNothing{};
const KeyOutcome kNextDisplayMode{std::nullopt, WindowCommand::nextDisplayMode};
const KeyOutcome kClose{std::nullopt, WindowCommand::close};

std::string describe(const KeyOutcome& outcome) {
  std::string text = outcome.stored ? "stores {" + std::to_string(outcome.stored->code) + ", " +
                                          std::to_string(outcome.stored->scanCode) + "}"
                                    : "stores nothing";
  if (outcome.command == WindowCommand::nextDisplayMode) {
    text += ", next display mode";
  } else if (outcome.command == WindowCommand::close) {
    text += ", close";
  }
  return text;
}

struct Case {
  const char* name;
  PressedKey press;
  KeyOutcome expected;
};

// What every key press stores, whichever front end saw it.
TEST(KeyRuleTest, EachKeyPressBecomesItsStoredKeyOrWindowCommand) {
  const std::vector<Case> cases = {
      // Characters as typed: the case follows Shift and Caps Lock, not the Shift flag.
      {"a", press(keyA, 'a'), stores('a', 30)},
      {"A with Caps Lock", press(keyA, 'A'), stores('A', 30)},
      {"Shift+a", press(keyA, 'A', kShift), stores('A', 30)},
      {"Shift+a with Caps Lock", press(keyA, 'a', kShift), stores('a', 30)},
      {"f", press(keyF, 'f'), stores('f', 33)},
      {"s", press(keyS, 's'), stores('s', 31)},
      {"t", press(keyT, 't'), stores('t', 20)},
      {"V", press(keyV, 'V', kShift), stores('V', 47)},
      {"4", press(digit4, '4'), stores('4', 5)},
      {"5", press(digit5, '5'), stores('5', 6)},
      {"8", press(digit8, '8'), stores('8', 9)},
      {"keypad 8", press(numpad8, '8'), stores('8', 72)},
      {"Shift+4", press(digit4, '$', kShift), stores('$', 5)},
      {"Space", press(space, ' '), stores(' ', 57)},
      {"Shift+Space", press(space, ' ', kShift), stores(' ', 57)},
      {"-", press(minus, '-'), stores('-', 12)},
      {"Shift+'", press(quote, '"', kShift), stores('"', 40)},
      {"\\", press(backslash, '\\'), stores('\\', 43)},
      // Keys that type a control character.
      {"Enter", press(enter, 0), stores(13, 28)},
      {"keypad Enter", press(numpadEnter, 0), stores(13, 28)},
      {"Shift+Enter", press(enter, 0, kShift), stores(13, 28)},
      {"Tab", press(tab, 0), stores(9, 15)},
      {"Shift+Tab", press(tab, 0, kShift), stores(9, 15)},
      {"Backspace", press(backspace, 0), stores(8, 14)},
      {"Esc", press(escape, 0), stores(27, 1)},
      // Layouts beyond US: the character typed, at the scan code of the key's place.
      {"n-tilde", press(semicolon, U'ñ'), stores(0xF1, 39)},
      {"Shift+n-tilde", press(semicolon, U'Ñ', kShift), stores(0xD1, 39)},
      {"a-acute, composed after a dead key", press(keyA, U'á'), stores(0xE1, 30)},
      {"a dead key alone", press(bracketLeft, 0), kNothing},
      {"AltGr+2 (@ on a Spanish layout)", press(digit2, '@', kAltGr), stores('@', 3)},
      {"AltGr+2 with Ctrl and Alt reported", press(digit2, '@', kAltGrWithCtrlAlt), stores('@', 3)},
      {"AltGr+e (euro sign, beyond Latin-1)", press(keyE, U'€', kAltGr), kNothing},
      {"a character without its key", press(unknown, 'q'), stores('q', 16)},
      {"a Latin-1 character no US key types", press(unknown, U'é'), stores(0xE9, 0)},
      // Keys without a character: extended keys, whatever the modifiers but Alt+F4.
      {"F1", press(f1, 0), stores(0, 59)},
      {"F10", press(f10, 0), stores(0, 68)},
      {"F11", press(f11, 0), stores(0, 87)},
      {"F12", press(f12, 0), stores(0, 88)},
      {"Shift+F5", press(f5, 0, kShift), stores(0, 63)},
      {"Up", press(arrowUp, 0), stores(0, 72)},
      {"Down", press(arrowDown, 0), stores(0, 80)},
      {"Left", press(arrowLeft, 0), stores(0, 75)},
      {"Right", press(arrowRight, 0), stores(0, 77)},
      {"Home", press(home, 0), stores(0, 71)},
      {"End", press(end, 0), stores(0, 79)},
      {"Page Up", press(pageUp, 0), stores(0, 73)},
      {"Page Down", press(pageDown, 0), stores(0, 81)},
      {"Insert", press(insert, 0), stores(0, 82)},
      {"Ctrl+Insert", press(insert, 0, kCtrl), stores(0, 82)},
      {"Delete", press(del, 0), stores(0, 83)},
      {"Ctrl+Delete", press(del, 0, kCtrl), stores(0, 83)},
      {"Alt+Delete", press(del, 0, kAlt), stores(0, 83)},
      {"keypad 7 without Num Lock", press(numpad7, 0), stores(0, 71)},
      {"keypad 5 without Num Lock", press(numpad5, 0), stores(0, 76)},
      {"a modifier key alone", press(unknown, 0, kShift), kNothing},
      // Ctrl: letters give their control codes, Enter a line feed, Space a blank.
      {"Ctrl+a", press(keyA, 'a', kCtrl), stores(1, 30)},
      {"Ctrl+f", press(keyF, 'f', kCtrl), stores(6, 33)},
      {"Ctrl+s", press(keyS, 's', kCtrl), stores(19, 31)},
      {"Ctrl+t", press(keyT, 't', kCtrl), stores(20, 20)},
      {"Ctrl+v", press(keyV, 'v', kCtrl), stores(22, 47)},
      {"Ctrl+Shift+s", press(keyS, 'S', kCtrlShift), stores(19, 31)},
      {"Ctrl+m", press(keyM, 'm', kCtrl), stores(13, 50)},
      {"Ctrl+Enter", press(enter, 0, kCtrl), stores(10, 28)},
      {"Ctrl+keypad Enter", press(numpadEnter, 0, kCtrl), stores(10, 28)},
      {"Ctrl+Space", press(space, ' ', kCtrl), stores(' ', 57)},
      {"Ctrl+letter of a Cyrillic layout", press(keyA, U'ф', kCtrl), stores(1, 30)},
      {"Ctrl+a on a layout with a at the Q key", press(keyQ, 'a', kCtrl), stores(1, 16)},
      // Ctrl with the other characters: their control codes where the systems give one.
      {"Ctrl+[", press(bracketLeft, '[', kCtrl), stores(27, 26)},
      {"Ctrl+\\", press(backslash, '\\', kCtrl), stores(28, 43)},
      {"Ctrl+]", press(bracketRight, ']', kCtrl), stores(29, 27)},
      {"Ctrl+Shift+6 (^)", press(digit6, '^', kCtrlShift), stores(30, 7)},
      {"Ctrl+Shift+- (_)", press(minus, '_', kCtrlShift), stores(31, 12)},
      {"Ctrl+/", press(slash, '/', kCtrl), stores(31, 53)},
      {"Ctrl+Esc", press(escape, 0, kCtrl), stores(27, 1)},
      {"Ctrl+Tab", press(tab, 0, kCtrl), stores(9, 15)},
      {"Ctrl+Backspace", press(backspace, 0, kCtrl), stores(8, 14)},
      {"Ctrl+-", press(minus, '-', kCtrl), stores('-', 12)},
      {"Ctrl+=", press(equal, '=', kCtrl), stores('=', 13)},
      {"Ctrl+;", press(semicolon, ';', kCtrl), stores(';', 39)},
      {"Ctrl+'", press(quote, '\'', kCtrl), stores('\'', 40)},
      {"Ctrl+Shift+4 ($)", press(digit4, '$', kCtrlShift), stores('$', 5)},
      {"Ctrl+n-tilde", press(semicolon, U'ñ', kCtrl), stores(0xF1, 39)},
      // Ctrl with a digit, or with a character whose control code is 0, stores nothing.
      {"Ctrl+1", press(digit1, '1', kCtrl), kNothing},
      {"Ctrl+2", press(digit2, '2', kCtrl), kNothing},
      {"Ctrl+3", press(digit3, '3', kCtrl), kNothing},
      {"Ctrl+4", press(digit4, '4', kCtrl), kNothing},
      {"Ctrl+7", press(digit7, '7', kCtrl), kNothing},
      {"Ctrl+8", press(digit8, '8', kCtrl), kNothing},
      {"Ctrl+keypad 4", press(numpad4, '4', kCtrl), kNothing},
      {"Ctrl+Shift+2 (@)", press(digit2, '@', kCtrlShift), kNothing},
      {"Ctrl+`", press(backquote, '`', kCtrl), kNothing},
      // Alt: keys with a scan code become extended keys; Alt+Enter and Alt+F4 are the
      // window's; Alt+Space, and Ctrl+Alt with a character, store nothing.
      {"Alt+a", press(keyA, 'a', kAlt), stores(0, 30)},
      {"Alt+s", press(keyS, 's', kAlt), stores(0, 31)},
      {"Alt+S with Caps Lock", press(keyS, 'S', kAlt), stores(0, 31)},
      {"Alt+Shift+t", press(keyT, 'T', kAltShift), stores(0, 20)},
      {"Alt+v", press(keyV, 'v', kAlt), stores(0, 47)},
      {"Alt+4", press(digit4, '4', kAlt), stores(0, 5)},
      {"Alt+8", press(digit8, '8', kAlt), stores(0, 9)},
      {"Alt+a typing another character (a Mac's Option)", press(keyA, U'å', kAlt), stores(0, 30)},
      {"Alt+n-tilde", press(semicolon, U'ñ', kAlt), stores(0, 39)},
      {"Alt+a without its key", press(unknown, 'a', kAlt), stores(0, 30)},
      {"Alt+Space", press(space, ' ', kAlt), kNothing},
      {"Alt+Enter", press(enter, 0, kAlt), kNextDisplayMode},
      {"Alt+keypad Enter", press(numpadEnter, 0, kAlt), kNextDisplayMode},
      {"Ctrl+Alt+Enter", press(enter, 0, kCtrlAlt), kNextDisplayMode},
      {"Alt+F4", press(f4, 0, kAlt), kClose},
      {"Ctrl+Alt+F4", press(f4, 0, kCtrlAlt), kClose},
      {"F4", press(f4, 0), stores(0, 62)},
      {"Ctrl+Alt+m", press(keyM, 'm', kCtrlAlt), kNothing},
      {"Ctrl+Alt+s", press(keyS, 's', kCtrlAlt), kNothing},
      // The system's own key.
      {"Super+a", press(keyA, 'a', kMeta), kNothing},
      {"Super+Enter", press(enter, 0, kMeta), kNothing},
  };
  for (const Case& c : cases) {
    const KeyOutcome seen = translateKey(c.press);
    EXPECT_EQ(seen, c.expected) << c.name << ": expected " << describe(c.expected) << ", got "
                                << describe(seen);
  }
}

TEST(KeyRuleTest, ABrowserKeepsItsOwnKeys) {
  struct KeptCase {
    const char* name;
    PressedKey press;
    bool kept;
  };
  const KeptCase cases[] = {
      {"F5", press(f5, 0), true},
      {"Ctrl+F5", press(f5, 0, kCtrl), true},
      {"F11", press(f11, 0), true},
      {"F12", press(f12, 0), true},
      {"Tab", press(tab, 0), true},
      {"Shift+Tab", press(tab, 0, kShift), true},
      {"Ctrl+Tab", press(tab, 0, kCtrl), true},
      {"Ctrl+w", press(keyW, 'w', kCtrl), true},
      {"Ctrl+Shift+T", press(keyT, 'T', kCtrlShift), true},
      {"Ctrl+n", press(keyN, 'n', kCtrl), true},
      {"Ctrl+Page Down", press(pageDown, 0, kCtrl), true},
      {"Alt+F4", press(f4, 0, kAlt), true},
      {"Super+r", press(keyR, 'r', kMeta), true},
      // The program's keys, and keys the program stores.
      {"F1", press(f1, 0), false},
      {"F4", press(f4, 0), false},
      {"Page Down", press(pageDown, 0), false},
      {"w", press(keyW, 'w'), false},
      {"Alt+w", press(keyW, 'w', kAlt), false},
      {"AltGr+w", press(keyW, U'ł', kAltGrWithCtrlAlt), false},
      {"Ctrl+s", press(keyS, 's', kCtrl), false},
      {"Ctrl+Enter", press(enter, 0, kCtrl), false},
      {"Space", press(space, ' '), false},
      {"Enter", press(enter, 0), false},
      {"Alt+Enter", press(enter, 0, kAlt), false},
  };
  for (const KeptCase& c : cases) {
    EXPECT_EQ(browserKeeps(c.press), c.kept) << c.name;
  }
}

}  // namespace
}  // namespace trebolix
