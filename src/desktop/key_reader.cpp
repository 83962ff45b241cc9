#include "desktop/key_reader.hpp"

#include <X11/Xlib.h>
// Xlib first: the headers below build on its types.
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstring>
#include <initializer_list>
#include <utility>

#include "desktop/process_end.hpp"

namespace trebolix {
namespace {

// The modifier bits of the keys that carry any of `keySymbols`, but Shift's, Lock's and
// Ctrl's, which have bits of their own.
unsigned bitsOfKeys(Display* display, std::initializer_list<KeySym> keySymbols) {
  unsigned bits = 0;
  for (const KeySym keySymbol : keySymbols) {
    bits |= XkbKeysymToModifiers(display, keySymbol);
  }
  return bits & ~static_cast<unsigned>(ShiftMask | LockMask | ControlMask);
}

}  // namespace

KeyReader::KeyReader(Display* display, unsigned long window) : display_(display) {
  // The local method, which composes in the program itself, not a server the session
  // may name in XMODIFIERS.
  XSetLocaleModifiers("@im=none");
  inputMethod_ = XOpenIM(display_, nullptr, nullptr, nullptr);
  if (inputMethod_ != nullptr) {
    inputContext_ = XCreateIC(inputMethod_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
                              XNClientWindow, window, XNFocusWindow, window, nullptr);
  }
  if (inputContext_ == nullptr) {
    failWith("trebolix: cannot read the keyboard: Xlib's input method does not open");
  }
  long filtered = 0;
  XGetICValues(inputContext_, XNFilterEvents, &filtered, nullptr);
  eventMask_ = KeyPressMask | filtered;
  XSetICFocus(inputContext_);
  readKeyboard();
}

KeyReader::~KeyReader() {
  XDestroyIC(inputContext_);
  XCloseIM(inputMethod_);
}

void KeyReader::readKeyboard() {
  keyNames_.fill({});
  if (XkbDescPtr keyboard = XkbGetMap(display_, 0, XkbUseCoreKbd); keyboard != nullptr) {
    if (XkbGetNames(display_, XkbKeyNamesMask, keyboard) == Success && keyboard->names != nullptr &&
        keyboard->names->keys != nullptr) {
      for (int code = keyboard->min_key_code; code <= keyboard->max_key_code; ++code) {
        const char* name = keyboard->names->keys[code].name;
        keyNames_[static_cast<std::size_t>(code)].assign(name, strnlen(name, XkbKeyNameLength));
      }
    }
    XkbFreeKeyboard(keyboard, 0, True);
  }
  modifiers_ = ModifierBits{
      .alt = bitsOfKeys(display_, {XK_Alt_L, XK_Alt_R, XK_Meta_L, XK_Meta_R}),
      .altGr = bitsOfKeys(display_, {XK_ISO_Level3_Shift, XK_Mode_switch}),
      .meta = bitsOfKeys(display_, {XK_Super_L, XK_Super_R, XK_Hyper_L, XK_Hyper_R}),
  };
}

std::optional<PressedKey> KeyReader::read(XEvent& event) {
  if (event.type != KeyPress) {
    XFilterEvent(&event, None);  // a release, which the input method may want to see
    return std::nullopt;
  }
  const unsigned shortcut = ControlMask | modifiers_.alt;
  if ((event.xkey.state & shortcut) == 0 && XFilterEvent(&event, None) == True) {
    lastTakenKeycode_ = event.xkey.keycode;
    return std::nullopt;
  }
  // The character without Ctrl and Alt: Ctrl+A types "a", not 1.
  XKeyEvent lookedUp = event.xkey;
  lookedUp.state &= ~shortcut;
  std::array<char, 64> text{};
  KeySym keySymbol = NoSymbol;
  Status status = 0;
  const int length = Xutf8LookupString(inputContext_, &lookedUp, text.data(),
                                       static_cast<int>(text.size()), &keySymbol, &status);
  const bool typed = (status == XLookupChars || status == XLookupBoth) && length > 0;
  // Keycode 0 marks the character the input method composed, sent back after the key
  // that ended the sequence.
  const unsigned keycode =
      event.xkey.keycode != 0 ? event.xkey.keycode : std::exchange(lastTakenKeycode_, 0);
  return pressedKeyOf(
      XKeyPress{
          .keyName = keycode < keyNames_.size() ? keyNames_[keycode] : std::string_view(),
          .text = typed ? std::string_view(text.data(), static_cast<std::size_t>(length))
                        : std::string_view(),
          .state = event.xkey.state,
      },
      modifiers_);
}

}  // namespace trebolix
