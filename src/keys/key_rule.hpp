// The one key rule: what a key press stores in the key queue (a character code and the PC
// keyboard's scan code, as the program reads them), a command for the window itself, or
// nothing. Every front end runs its presses through it.
#pragma once

#include <optional>

#include "console/key_buffer.hpp"
#include "keys/pressed_key.hpp"

namespace trebolix {

enum class WindowCommand {
  none,
  nextDisplayMode,  // Alt+Enter
  close,            // Alt+F4
};

struct KeyOutcome {
  std::optional<StoredKey> stored;
  WindowCommand command = WindowCommand::none;

  // Whether the press does anything: a front end lets the system act on the others.
  [[nodiscard]] bool acts() const { return stored.has_value() || command != WindowCommand::none; }

  friend bool operator==(const KeyOutcome&, const KeyOutcome&) = default;
};

KeyOutcome translateKey(const PressedKey& press);

// The keys a web browser keeps to itself, which the page must leave alone: reloading
// (F5), the browser's full screen (F11), its tools (F12), moving the focus (Tab,
// Shift+Tab), its tabs and windows (Ctrl+Tab, Ctrl+W, Ctrl+T, Ctrl+N, Ctrl+Page Up and
// Down, Alt+F4), and every shortcut of the system's own key.
bool browserKeeps(const PressedKey& press);

}  // namespace trebolix
