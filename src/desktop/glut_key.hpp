// A FreeGLUT key event as the key rule's PressedKey.
//
// FreeGLUT reports a key with a character through its keyboard callback, already shaped
// by Shift, Caps Lock, Ctrl and AltGr (Ctrl+A arrives as 1), and any other key through
// its special callback, by a GLUT_KEY_* value. The X key symbol of the event
// (key_symbol.hpp) names the key and the character it types without Ctrl; the modifier
// flags are those of glutGetModifiers() at the time of the event.
#pragma once

#include <cstdint>

#include "keys/pressed_key.hpp"

namespace trebolix {

enum class GlutKeySource {
  character,  // glutKeyboardFunc: `key` is the character 0..255
  special,    // glutSpecialFunc: `key` is a GLUT_KEY_* value
};

struct GlutKeyEvent {
  GlutKeySource source = GlutKeySource::character;
  int key = 0;
  int modifiers = 0;  // glutGetModifiers(): GLUT_ACTIVE_SHIFT, _CTRL, _ALT, _SUPER
  // The X key symbol (XK_m, XK_Return, XK_2, ...); 0 when unknown, and the character
  // alone then tells the key.
  std::uint32_t keySymbol = 0;
};

PressedKey pressedKeyOf(const GlutKeyEvent& event);

}  // namespace trebolix
