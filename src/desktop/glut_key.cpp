#include "desktop/glut_key.hpp"

#include <GL/freeglut.h>
#include <X11/keysym.h>

#include <array>

#include "keys/physical_keys.hpp"

namespace trebolix {

namespace {

using enum PhysicalKey;

template <typename Code>
struct KeyOf {
  Code code;
  PhysicalKey key;
};

// clang-format off
constexpr auto kSpecialKeys = std::to_array<KeyOf<int>>({
    {GLUT_KEY_F1, f1}, {GLUT_KEY_F2, f2}, {GLUT_KEY_F3, f3}, {GLUT_KEY_F4, f4},
    {GLUT_KEY_F5, f5}, {GLUT_KEY_F6, f6}, {GLUT_KEY_F7, f7}, {GLUT_KEY_F8, f8},
    {GLUT_KEY_F9, f9}, {GLUT_KEY_F10, f10}, {GLUT_KEY_F11, f11}, {GLUT_KEY_F12, f12},
    {GLUT_KEY_HOME, home}, {GLUT_KEY_END, end}, {GLUT_KEY_PAGE_UP, pageUp},
    {GLUT_KEY_PAGE_DOWN, pageDown}, {GLUT_KEY_UP, arrowUp}, {GLUT_KEY_DOWN, arrowDown},
    {GLUT_KEY_LEFT, arrowLeft}, {GLUT_KEY_RIGHT, arrowRight}, {GLUT_KEY_INSERT, insert},
    {GLUT_KEY_DELETE, del},
});

// The keys whose key symbol is no character, and the keypad's, which type one.
struct SymbolKey {
  std::uint32_t keySymbol;
  PhysicalKey key;
  char32_t character;
};
constexpr auto kSymbolKeys = std::to_array<SymbolKey>({
    {XK_Return, enter, 0}, {XK_KP_Enter, numpadEnter, 0}, {XK_Tab, tab, 0},
    {XK_ISO_Left_Tab, tab, 0}, {XK_BackSpace, backspace, 0}, {XK_Escape, escape, 0},
    {XK_Delete, del, 0},
    {XK_KP_0, numpad0, '0'}, {XK_KP_1, numpad1, '1'}, {XK_KP_2, numpad2, '2'},
    {XK_KP_3, numpad3, '3'}, {XK_KP_4, numpad4, '4'}, {XK_KP_5, numpad5, '5'},
    {XK_KP_6, numpad6, '6'}, {XK_KP_7, numpad7, '7'}, {XK_KP_8, numpad8, '8'},
    {XK_KP_9, numpad9, '9'}, {XK_KP_Decimal, numpadDecimal, '.'},
    {XK_KP_Add, numpadAdd, '+'}, {XK_KP_Subtract, numpadSubtract, '-'},
    {XK_KP_Multiply, numpadMultiply, '*'}, {XK_KP_Divide, numpadDivide, '/'},
});
// clang-format on

// The character of a key symbol: Latin-1 symbols are their code points, and symbols of
// other characters are 0x01000000 above theirs.
char32_t characterOfKeySymbol(std::uint32_t keySymbol) {
  if ((keySymbol >= 0x20 && keySymbol <= 0x7E) || (keySymbol >= 0xA0 && keySymbol <= 0xFF)) {
    return keySymbol;
  }
  if (keySymbol >= 0x0100'0100 && keySymbol <= 0x0110'FFFF) {
    return keySymbol - 0x0100'0000;
  }
  return 0;
}

// Without a key symbol the character FreeGLUT delivers is all there is: Ctrl has made a
// letter its control code, Space 0.
void fillFromCharacter(int c, bool ctrl, PressedKey& press) {
  switch (c) {
    case '\r':
      press.key = enter;
      return;
    case '\t':
      press.key = tab;
      return;
    case '\b':
      press.key = backspace;
      return;
    case 0x1B:
      press.key = escape;
      return;
    case 0x7F:
      press.key = del;
      return;
    default:
      break;
  }
  if (ctrl && c >= 1 && c <= 26) {
    press.character = static_cast<char32_t>('a' + c - 1);
  } else if (ctrl && c == 0) {
    press.character = ' ';
  } else if (c >= 0x20) {
    press.character = static_cast<char32_t>(c);
  }
}

}  // namespace

PressedKey pressedKeyOf(const GlutKeyEvent& event) {
  PressedKey press{
      .shift = (event.modifiers & GLUT_ACTIVE_SHIFT) != 0,
      .ctrl = (event.modifiers & GLUT_ACTIVE_CTRL) != 0,
      .alt = (event.modifiers & GLUT_ACTIVE_ALT) != 0,
      // X reports AltGr as neither Ctrl nor Alt: its character comes in the key symbol.
      .meta = (event.modifiers & GLUT_ACTIVE_SUPER) != 0,
  };
  if (event.source == GlutKeySource::special) {
    for (const KeyOf<int>& special : kSpecialKeys) {
      if (special.code == event.key) {
        press.key = special.key;
      }
    }
    return press;  // modifier keys alone and keys of no use stay unknown
  }
  if (event.keySymbol == 0) {
    fillFromCharacter(event.key, press.ctrl, press);
    return press;
  }
  for (const SymbolKey& symbol : kSymbolKeys) {
    if (symbol.keySymbol == event.keySymbol) {
      press.key = symbol.key;
      press.character = symbol.character;
      return press;
    }
  }
  press.character = characterOfKeySymbol(event.keySymbol);
  press.key = physicalKeyOfCharacter(press.character);
  return press;
}

}  // namespace trebolix
