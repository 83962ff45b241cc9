// The window's key presses, read on the program's own connection to the X display: each
// becomes a PressedKey (x_key.hpp) from the XKB name of its key, the text of Xlib's input
// method and the event's modifiers.
//
// The input method is Xlib's own (the local method, whatever XMODIFIERS names), in the
// program's C locale, whose compose table makes every Latin-1 letter from a dead key and
// a letter: all that the key queue can hold. A press with Ctrl or Alt is a shortcut and
// goes past the input method: Ctrl+A stays Ctrl+A after a dead key.
//
// Threads: the window's.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "desktop/x_key.hpp"
#include "keys/pressed_key.hpp"

// Xlib's types, kept out of this header for its macros.
struct _XDisplay;
struct _XIM;
struct _XIC;
union _XEvent;

namespace trebolix {

class KeyReader {
 public:
  // For the key presses of `window` read on `display`. Ends the process with a line of its
  // own when the input method cannot be opened.
  KeyReader(::_XDisplay* display, unsigned long window);
  ~KeyReader();
  KeyReader(const KeyReader&) = delete;
  KeyReader& operator=(const KeyReader&) = delete;

  // The events to select on the window: key presses and what the input method needs.
  [[nodiscard]] long eventMask() const { return eventMask_; }

  // A key event read on the connection: the press it makes; nothing for a release, and
  // nothing when the input method takes the press: a dead key, or the key that ends a
  // compose sequence, whose character comes back as an event of its own (keycode 0).
  std::optional<PressedKey> read(::_XEvent& event);

  // Reads the keyboard's key names and modifier bits again; after its map has changed.
  void readKeyboard();

 private:
  ::_XDisplay* display_;
  ::_XIM* inputMethod_ = nullptr;
  ::_XIC* inputContext_ = nullptr;
  long eventMask_ = 0;
  std::array<std::string, 256> keyNames_{};  // by keycode
  ModifierBits modifiers_;
  // The key that the input method took last: the key of a character it composes.
  unsigned lastTakenKeycode_ = 0;
};

}  // namespace trebolix
