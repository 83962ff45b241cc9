#include "desktop/glut_key.hpp"

#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <vector>

namespace trebolix {
namespace {

using enum PhysicalKey;

GlutKeyEvent typed(int character, std::uint32_t keySymbol, int modifiers = 0) {
  return GlutKeyEvent{GlutKeySource::character, character, modifiers, keySymbol};
}

GlutKeyEvent special(int glutKey, int modifiers = 0) {
  return GlutKeyEvent{GlutKeySource::special, glutKey, modifiers, 0};
}

constexpr int kShift = GLUT_ACTIVE_SHIFT;
constexpr int kCtrl = GLUT_ACTIVE_CTRL;
constexpr int kAlt = GLUT_ACTIVE_ALT;

PressedKey described(PhysicalKey key, char32_t character, int modifiers = 0) {
  return PressedKey{.key = key,
                    .character = character,
                    .shift = (modifiers & kShift) != 0,
                    .ctrl = (modifiers & kCtrl) != 0,
                    .alt = (modifiers & kAlt) != 0,
                    .altGr = false,
                    .meta = (modifiers & GLUT_ACTIVE_SUPER) != 0};
}

// The key symbol names the key and its character without Ctrl; FreeGLUT's character,
// shaped by Ctrl, only stands in when the symbol is unknown.
TEST(GlutKeyTest, EachEventFillsTheKeyPressItDescribes) {
  struct Case {
    const char* name;
    GlutKeyEvent event;
    PressedKey expected;
  };
  const std::vector<Case> cases = {
      {"a", typed('a', XK_a), described(keyA, 'a')},
      {"Shift+a", typed('A', XK_A, kShift), described(keyA, 'A', kShift)},
      {"Ctrl+a", typed(1, XK_a, kCtrl), described(keyA, 'a', kCtrl)},
      {"Alt+s", typed('s', XK_s, kAlt), described(keyS, 's', kAlt)},
      {"Ctrl+m", typed('\r', XK_m, kCtrl), described(keyM, 'm', kCtrl)},
      {"Ctrl+Enter", typed('\r', XK_Return, kCtrl), described(enter, 0, kCtrl)},
      {"keypad Enter", typed('\r', XK_KP_Enter), described(numpadEnter, 0)},
      {"Ctrl+[", typed(27, XK_bracketleft, kCtrl), described(bracketLeft, '[', kCtrl)},
      {"Ctrl+3", typed(27, XK_3, kCtrl), described(digit3, '3', kCtrl)},
      {"Ctrl+Esc", typed(27, XK_Escape, kCtrl), described(escape, 0, kCtrl)},
      {"Ctrl+2", typed(0, XK_2, kCtrl), described(digit2, '2', kCtrl)},
      {"Ctrl+Space", typed(0, XK_space, kCtrl), described(space, ' ', kCtrl)},
      {"Shift+Tab", typed('\t', XK_ISO_Left_Tab, kShift), described(tab, 0, kShift)},
      {"Delete", typed(127, XK_Delete), described(del, 0)},
      {"keypad 4 with Num Lock, Ctrl", typed(28, XK_KP_4, kCtrl), described(numpad4, '4', kCtrl)},
      {"n-tilde", typed(0xF1, XK_ntilde), described(unknown, U'ñ')},
      {"a character by its Unicode key symbol", typed(0, 0x0100'0444), described(unknown, U'ф')},
      {"Super+a", typed('a', XK_a, GLUT_ACTIVE_SUPER), described(keyA, 'a', GLUT_ACTIVE_SUPER)},
      // Without a key symbol.
      {"Ctrl+a, no symbol", typed(1, 0, kCtrl), described(unknown, 'a', kCtrl)},
      {"Ctrl+Space, no symbol", typed(0, 0, kCtrl), described(unknown, ' ', kCtrl)},
      {"Enter, no symbol", typed('\r', 0), described(enter, 0)},
      {"Delete, no symbol", typed(127, 0), described(del, 0)},
      {"b, no symbol", typed('b', 0), described(unknown, 'b')},
      // The special callback.
      {"F1", special(GLUT_KEY_F1), described(f1, 0)},
      {"Alt+F4", special(GLUT_KEY_F4, kAlt), described(f4, 0, kAlt)},
      {"Ctrl+Delete", special(GLUT_KEY_DELETE, kCtrl), described(del, 0, kCtrl)},
      {"Page Down", special(GLUT_KEY_PAGE_DOWN), described(pageDown, 0)},
      {"left Shift alone", special(GLUT_KEY_SHIFT_L, kShift), described(unknown, 0, kShift)},
  };
  for (const Case& c : cases) {
    const PressedKey seen = pressedKeyOf(c.event);
    EXPECT_EQ(seen, c.expected) << c.name << ": key " << static_cast<int>(seen.key)
                                << ", character " << static_cast<std::uint32_t>(seen.character);
  }
}

}  // namespace
}  // namespace trebolix
