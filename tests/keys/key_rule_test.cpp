#include "keys/key_rule.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/pressed_keys.hpp"

namespace trebolix {
namespace {

using enum PhysicalKey;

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
      {"a", pressed(keyA, 'a'), stores('a', 30)},
      {"A with Caps Lock", pressed(keyA, 'A'), stores('A', 30)},
      {"Shift+a", pressed(keyA, 'A', kShift), stores('A', 30)},
      {"Shift+a with Caps Lock", pressed(keyA, 'a', kShift), stores('a', 30)},
      {"f", pressed(keyF, 'f'), stores('f', 33)},
      {"s", pressed(keyS, 's'), stores('s', 31)},
      {"t", pressed(keyT, 't'), stores('t', 20)},
      {"V", pressed(keyV, 'V', kShift), stores('V', 47)},
      {"4", pressed(digit4, '4'), stores('4', 5)},
      {"5", pressed(digit5, '5'), stores('5', 6)},
      {"8", pressed(digit8, '8'), stores('8', 9)},
      {"keypad 8", pressed(numpad8, '8'), stores('8', 72)},
      {"Shift+4", pressed(digit4, '$', kShift), stores('$', 5)},
      {"Space", pressed(space, ' '), stores(' ', 57)},
      {"Shift+Space", pressed(space, ' ', kShift), stores(' ', 57)},
      {"-", pressed(minus, '-'), stores('-', 12)},
      {"Shift+'", pressed(quote, '"', kShift), stores('"', 40)},
      {"\\", pressed(backslash, '\\'), stores('\\', 43)},
      // Keys that type a control character.
      {"Enter", pressed(enter, 0), stores(13, 28)},
      {"keypad Enter", pressed(numpadEnter, 0), stores(13, 28)},
      {"Shift+Enter", pressed(enter, 0, kShift), stores(13, 28)},
      {"Tab", pressed(tab, 0), stores(9, 15)},
      {"Shift+Tab", pressed(tab, 0, kShift), stores(9, 15)},
      {"Backspace", pressed(backspace, 0), stores(8, 14)},
      {"Esc", pressed(escape, 0), stores(27, 1)},
      // Layouts beyond US: the character typed, at the scan code of the key's place.
      {"n-tilde", pressed(semicolon, U'ñ'), stores(0xF1, 39)},
      {"Shift+n-tilde", pressed(semicolon, U'Ñ', kShift), stores(0xD1, 39)},
      {"a-acute, composed after a dead key", pressed(keyA, U'á'), stores(0xE1, 30)},
      {"a dead key alone", pressed(bracketLeft, 0), kNothing},
      {"AltGr+2 (@ on a Spanish layout)", pressed(digit2, '@', kAltGr), stores('@', 3)},
      {"AltGr+2 with Ctrl and Alt reported", pressed(digit2, '@', kAltGrWithCtrlAlt),
       stores('@', 3)},
      {"AltGr+e (euro sign, beyond Latin-1)", pressed(keyE, U'€', kAltGr), kNothing},
      {"a character without its key", pressed(unknown, 'q'), stores('q', 16)},
      {"a Latin-1 character no US key types", pressed(unknown, U'é'), stores(0xE9, 0)},
      // Keys without a character: extended keys, whatever the modifiers but Alt+F4.
      {"F1", pressed(f1, 0), stores(0, 59)},
      {"F10", pressed(f10, 0), stores(0, 68)},
      {"F11", pressed(f11, 0), stores(0, 87)},
      {"F12", pressed(f12, 0), stores(0, 88)},
      {"Shift+F5", pressed(f5, 0, kShift), stores(0, 63)},
      {"Up", pressed(arrowUp, 0), stores(0, 72)},
      {"Down", pressed(arrowDown, 0), stores(0, 80)},
      {"Left", pressed(arrowLeft, 0), stores(0, 75)},
      {"Right", pressed(arrowRight, 0), stores(0, 77)},
      {"Home", pressed(home, 0), stores(0, 71)},
      {"End", pressed(end, 0), stores(0, 79)},
      {"Page Up", pressed(pageUp, 0), stores(0, 73)},
      {"Page Down", pressed(pageDown, 0), stores(0, 81)},
      {"Insert", pressed(insert, 0), stores(0, 82)},
      {"Ctrl+Insert", pressed(insert, 0, kCtrl), stores(0, 82)},
      {"Delete", pressed(del, 0), stores(0, 83)},
      {"Ctrl+Delete", pressed(del, 0, kCtrl), stores(0, 83)},
      {"Alt+Delete", pressed(del, 0, kAlt), stores(0, 83)},
      {"keypad 7 without Num Lock", pressed(numpad7, 0), stores(0, 71)},
      {"keypad 5 without Num Lock", pressed(numpad5, 0), stores(0, 76)},
      {"a modifier key alone", pressed(unknown, 0, kShift), kNothing},
      // Ctrl: letters give their control codes, Enter a line feed, Space a blank.
      {"Ctrl+a", pressed(keyA, 'a', kCtrl), stores(1, 30)},
      {"Ctrl+f", pressed(keyF, 'f', kCtrl), stores(6, 33)},
      {"Ctrl+s", pressed(keyS, 's', kCtrl), stores(19, 31)},
      {"Ctrl+t", pressed(keyT, 't', kCtrl), stores(20, 20)},
      {"Ctrl+v", pressed(keyV, 'v', kCtrl), stores(22, 47)},
      {"Ctrl+Shift+s", pressed(keyS, 'S', kCtrlShift), stores(19, 31)},
      {"Ctrl+m", pressed(keyM, 'm', kCtrl), stores(13, 50)},
      {"Ctrl+Enter", pressed(enter, 0, kCtrl), stores(10, 28)},
      {"Ctrl+keypad Enter", pressed(numpadEnter, 0, kCtrl), stores(10, 28)},
      {"Ctrl+Space", pressed(space, ' ', kCtrl), stores(' ', 57)},
      {"Ctrl+letter of a Cyrillic layout", pressed(keyA, U'ф', kCtrl), stores(1, 30)},
      {"Ctrl+a on a layout with a at the Q key", pressed(keyQ, 'a', kCtrl), stores(1, 16)},
      // Ctrl with the other characters: their control codes where the systems give one.
      {"Ctrl+[", pressed(bracketLeft, '[', kCtrl), stores(27, 26)},
      {"Ctrl+\\", pressed(backslash, '\\', kCtrl), stores(28, 43)},
      {"Ctrl+]", pressed(bracketRight, ']', kCtrl), stores(29, 27)},
      {"Ctrl+Shift+6 (^)", pressed(digit6, '^', kCtrlShift), stores(30, 7)},
      {"Ctrl+Shift+- (_)", pressed(minus, '_', kCtrlShift), stores(31, 12)},
      {"Ctrl+/", pressed(slash, '/', kCtrl), stores(31, 53)},
      {"Ctrl+Esc", pressed(escape, 0, kCtrl), stores(27, 1)},
      {"Ctrl+Tab", pressed(tab, 0, kCtrl), stores(9, 15)},
      {"Ctrl+Backspace", pressed(backspace, 0, kCtrl), stores(8, 14)},
      {"Ctrl+-", pressed(minus, '-', kCtrl), stores('-', 12)},
      {"Ctrl+=", pressed(equal, '=', kCtrl), stores('=', 13)},
      {"Ctrl+;", pressed(semicolon, ';', kCtrl), stores(';', 39)},
      {"Ctrl+'", pressed(quote, '\'', kCtrl), stores('\'', 40)},
      {"Ctrl+Shift+4 ($)", pressed(digit4, '$', kCtrlShift), stores('$', 5)},
      {"Ctrl+n-tilde", pressed(semicolon, U'ñ', kCtrl), stores(0xF1, 39)},
      // Ctrl with a digit, or with a character whose control code is 0, stores nothing.
      {"Ctrl+1", pressed(digit1, '1', kCtrl), kNothing},
      {"Ctrl+2", pressed(digit2, '2', kCtrl), kNothing},
      {"Ctrl+3", pressed(digit3, '3', kCtrl), kNothing},
      {"Ctrl+4", pressed(digit4, '4', kCtrl), kNothing},
      {"Ctrl+7", pressed(digit7, '7', kCtrl), kNothing},
      {"Ctrl+8", pressed(digit8, '8', kCtrl), kNothing},
      {"Ctrl+keypad 4", pressed(numpad4, '4', kCtrl), kNothing},
      {"Ctrl+Shift+2 (@)", pressed(digit2, '@', kCtrlShift), kNothing},
      {"Ctrl+`", pressed(backquote, '`', kCtrl), kNothing},
      // Alt: keys with a scan code become extended keys; Alt+Enter and Alt+F4 are the
      // window's; Alt+Space, and Ctrl+Alt with a character, store nothing.
      {"Alt+a", pressed(keyA, 'a', kAlt), stores(0, 30)},
      {"Alt+s", pressed(keyS, 's', kAlt), stores(0, 31)},
      {"Alt+S with Caps Lock", pressed(keyS, 'S', kAlt), stores(0, 31)},
      {"Alt+Shift+t", pressed(keyT, 'T', kAltShift), stores(0, 20)},
      {"Alt+v", pressed(keyV, 'v', kAlt), stores(0, 47)},
      {"Alt+4", pressed(digit4, '4', kAlt), stores(0, 5)},
      {"Alt+8", pressed(digit8, '8', kAlt), stores(0, 9)},
      {"Alt+a typing another character (a Mac's Option)", pressed(keyA, U'å', kAlt), stores(0, 30)},
      {"Alt+n-tilde", pressed(semicolon, U'ñ', kAlt), stores(0, 39)},
      {"Alt+a without its key", pressed(unknown, 'a', kAlt), stores(0, 30)},
      {"Alt+Space", pressed(space, ' ', kAlt), kNothing},
      {"Alt+Enter", pressed(enter, 0, kAlt), kNextDisplayMode},
      {"Alt+keypad Enter", pressed(numpadEnter, 0, kAlt), kNextDisplayMode},
      {"Ctrl+Alt+Enter", pressed(enter, 0, kCtrlAlt), kNextDisplayMode},
      {"Alt+F4", pressed(f4, 0, kAlt), kClose},
      {"Ctrl+Alt+F4", pressed(f4, 0, kCtrlAlt), kClose},
      {"F4", pressed(f4, 0), stores(0, 62)},
      {"Ctrl+Alt+m", pressed(keyM, 'm', kCtrlAlt), kNothing},
      {"Ctrl+Alt+s", pressed(keyS, 's', kCtrlAlt), kNothing},
      // The system's own key.
      {"Super+a", pressed(keyA, 'a', kMeta), kNothing},
      {"Super+Enter", pressed(enter, 0, kMeta), kNothing},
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
      {"F5", pressed(f5, 0), true},
      {"Ctrl+F5", pressed(f5, 0, kCtrl), true},
      {"F11", pressed(f11, 0), true},
      {"F12", pressed(f12, 0), true},
      {"Tab", pressed(tab, 0), true},
      {"Shift+Tab", pressed(tab, 0, kShift), true},
      {"Ctrl+Tab", pressed(tab, 0, kCtrl), true},
      {"Ctrl+w", pressed(keyW, 'w', kCtrl), true},
      {"Ctrl+Shift+T", pressed(keyT, 'T', kCtrlShift), true},
      {"Ctrl+n", pressed(keyN, 'n', kCtrl), true},
      {"Ctrl+Page Down", pressed(pageDown, 0, kCtrl), true},
      {"Alt+F4", pressed(f4, 0, kAlt), true},
      {"Super+r", pressed(keyR, 'r', kMeta), true},
      // The program's keys, and keys the program stores.
      {"F1", pressed(f1, 0), false},
      {"F4", pressed(f4, 0), false},
      {"Page Down", pressed(pageDown, 0), false},
      {"w", pressed(keyW, 'w'), false},
      {"Alt+w", pressed(keyW, 'w', kAlt), false},
      {"AltGr+w", pressed(keyW, U'ł', kAltGrWithCtrlAlt), false},
      {"Ctrl+s", pressed(keyS, 's', kCtrl), false},
      {"Ctrl+Enter", pressed(enter, 0, kCtrl), false},
      {"Space", pressed(space, ' '), false},
      {"Enter", pressed(enter, 0), false},
      {"Alt+Enter", pressed(enter, 0, kAlt), false},
  };
  for (const KeptCase& c : cases) {
    EXPECT_EQ(browserKeeps(c.press), c.kept) << c.name;
  }
}

}  // namespace
}  // namespace trebolix
