// What a terminal sends for the keys, decoded into the key rule's PressedKey.
//
// A terminal sends characters and escape sequences, not keys; this reads those of
// xterm-like terminals (CSI and SS3 sequences for the cursor and function keys, with
// their modifier parameter), of the Linux console (its F1..F5), of the kitty keyboard
// protocol (CSI u) and of xterm's modifyOtherKeys (CSI 27 ; m ; code ~). The key is named
// when the sequence names it; for a character it stays unknown and the rule takes the key
// that types it on a US layout.
//
// What the bytes alone cannot tell, decided here:
// - 0x0D is Enter (Ctrl+M types the same 13); 0x0A is Ctrl+J (10, as Ctrl+Enter stores).
// - 0x7F is Backspace; 0x08 is Ctrl+H, which is what Ctrl+Backspace sends (both store 8).
// - 0x09 is Tab, 0x00 is Ctrl+Space; other bytes 0x01..0x1A are Ctrl and a letter, 0x1C..
//   0x1F Ctrl and \ ] ^ _.
// - An escape followed by more bytes is Alt held for the key they make (ESC s is Alt+S);
//   an escape that nothing follows within kEscapeWait is the Escape key.
// - With UTF-8 input a character is decoded whole (the rule stores Latin-1 ones only);
//   with any other encoding bytes above 0x7F are not read as characters.
// - Sequences of no key (terminal reports, key releases, unknown keys) are dropped whole.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "keys/pressed_key.hpp"

namespace trebolix {

enum class InputEncoding { utf8, other };

class KeyDecoder {
 public:
  // How long an escape, or the start of a sequence, waits for the rest. Terminals send a
  // key's sequence in one write, so the rest comes at once or not at all.
  static constexpr std::chrono::milliseconds kEscapeWait{50};

  explicit KeyDecoder(InputEncoding encoding) : encoding_(encoding) {}

  // Decodes `bytes`, after those kept from the last call, and appends the presses they
  // complete. Bytes that the next ones may complete (an escape, a sequence or a UTF-8
  // character cut short) are kept.
  void decode(std::string_view bytes, std::vector<PressedKey>& presses);

  // Whether bytes are kept: the caller waits up to kEscapeWait for more, then calls finish.
  [[nodiscard]] bool waitsForMore() const { return !kept_.empty(); }

  // Nothing more came in time: decodes the kept bytes as they stand (a lone escape is the
  // Escape key, a sequence cut short is dropped).
  void finish(std::vector<PressedKey>& presses);

 private:
  void decodeKept(bool final, std::vector<PressedKey>& presses);

  InputEncoding encoding_;
  std::string kept_;
};

}  // namespace trebolix
