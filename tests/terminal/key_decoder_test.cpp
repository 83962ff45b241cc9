/*
 * Turns the bytes a terminal sends into key outcomes and compares them with what the window
 * stores. A byte string goes through a KeyDecoder to PressedKey values, and translateKey makes a
 * KeyOutcome of each. The table tests use the helpers, which decode the bytes as one read and then
 * end the wait at once. The tests of split, cut short and endless sequences drive a decoder
 * themselves, because they look at its state between decode and finish.
 */
#include "terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keys/key_rule.hpp"

namespace trebolix {
namespace {

// Plays one whole read followed by the end of the wait. Without finish a trailing ESC would still
// be pending, and Escape alone would give no press. Both calls append to the same list, so the
// order of the keys is kept.
std::vector<PressedKey> decodeAll(std::string_view bytes, InputEncoding encoding) {
  KeyDecoder decoder(encoding);
  std::vector<PressedKey> presses;
  decoder.decode(bytes, presses);
  decoder.finish(presses);
  return presses;
}

// Writes outcomes for a failure message, with the codes as decimal numbers: stores('a', 30)
// becomes "{97, 30} ". A stored key is printed without its command, so an outcome with both shows
// only the pair.
std::string describe(const std::vector<KeyOutcome>& outcomes) {
  std::string text;
  for (const KeyOutcome& outcome : outcomes) {
    if (outcome.stored) {
      text += "{" + std::to_string(outcome.stored->code) + ", " +
              std::to_string(outcome.stored->scanCode) + "} ";
    } else if (outcome.command == WindowCommand::nextDisplayMode) {
      text += "next-display-mode ";
    } else if (outcome.command == WindowCommand::close) {
      text += "close ";
    } else {
      text += "nothing ";
    }
  }
  // "no press" means the decoder gave nothing, while "nothing" above stands for a press that has
  // no effect.
  return text.empty() ? "no press" : text;
}

// Keeps one outcome for each press, even one that stores nothing. So Alt+Space gives a list with
// one kNothing in it, while a dropped report gives an empty list, and the tests can tell the two
// apart.
std::vector<KeyOutcome> outcomesOf(std::string_view bytes,
                                   InputEncoding encoding = InputEncoding::utf8) {
  std::vector<KeyOutcome> outcomes;
  for (const PressedKey& press : decodeAll(bytes, encoding)) {
    outcomes.push_back(translateKey(press));
  }
  return outcomes;
}

// Takes ints so that the table can mix characters and numbers; both must fit in a byte, as the
// casts would cut off the rest. 'a' becomes 97 and 0xF1 becomes 241. Keys that type no character
// have code 0 and are told apart by scan code, as Up is by {0, 72}.
KeyOutcome stores(int code, int scanCode) {
  return KeyOutcome{StoredKey{static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(scanCode)},
                    WindowCommand::none};
}
// Still one press: a case that expects this fails if the decoder gives no press at all.
const KeyOutcome kNothing{};
const KeyOutcome kNextDisplayMode{std::nullopt, WindowCommand::nextDisplayMode};
const KeyOutcome kClose{std::nullopt, WindowCommand::close};

// One row of the table; terminal and key only label the trace of a failure.
struct Case {
  const char* terminal;
  const char* key;
  // A std::string and not a C string, because Ctrl+Space sends a single zero byte, which would
  // otherwise end the text at length 0.
  std::string bytes;
  KeyOutcome expected;  // as the window stores the same key
};

// What each terminal sends for a key, and what the window stores for that key (the key
// rule's table): the terminal must store the same.
const Case kCases[] = {
    {"any", "a", "a", stores('a', 30)},
    {"any", "Shift+A", "A", stores('A', 30)},
    {"any", "4", "4", stores('4', 5)},
    {"any", "Space", " ", stores(' ', 57)},
    {"any", "Enter (and Ctrl+M)", "\r", stores(13, 28)},
    {"any", "Tab", "\t", stores(9, 15)},
    {"any", "Backspace", "\x7f", stores(8, 14)},
    {"any", "Ctrl+H (and Ctrl+Backspace)", "\x08", stores(8, 35)},
    {"any", "Ctrl+J", "\n", stores(10, 36)},
    {"any", "Ctrl+C", "\x03", stores(3, 46)},
    {"any", "Ctrl+S", "\x13", stores(19, 31)},
    {"any", "Ctrl+Z", "\x1a", stores(26, 44)},
    {"any", "Ctrl+Space", std::string(1, '\0'), stores(' ', 57)},
    {"any", "Ctrl+\\", "\x1c", stores(28, 43)},
    {"any", "Ctrl+]", "\x1d", stores(29, 27)},
    {"any", "Ctrl+_", "\x1f", stores(31, 12)},
    {"any", "Escape alone", "\x1b", stores(27, 1)},
    {"any", "Alt+s", "\x1bs", stores(0, 31)},
    {"any", "Alt+Shift+S", "\x1bS", stores(0, 31)},
    {"any", "Alt+t", "\x1bt", stores(0, 20)},
    {"any", "Alt+Enter", "\x1b\r", kNextDisplayMode},
    {"any", "Alt+Space", "\x1b ", kNothing},
    {"any", "Alt+Backspace", "\x1b\x7f", stores(0, 14)},
    {"any", "Ctrl+Alt+S", "\x1b\x13", kNothing},
    {"any", "Alt+Escape", "\x1b\x1b", stores(0, 1)},
    {"any", "n with tilde (UTF-8)", "\xc3\xb1", stores(0xF1, 0)},
    {"any", "euro sign (UTF-8, not Latin-1)", "\xe2\x82\xac", kNothing},
    {"any", "Alt+n with tilde", "\x1b\xc3\xb1", kNothing},

    {"xterm", "Up", "\x1b[A", stores(0, 72)},
    {"xterm", "Down (application mode)", "\x1bOB", stores(0, 80)},
    {"xterm", "Right", "\x1b[C", stores(0, 77)},
    {"xterm", "Left", "\x1b[D", stores(0, 75)},
    {"xterm", "Ctrl+Up", "\x1b[1;5A", stores(0, 72)},
    {"xterm", "Alt+Left", "\x1b[1;3D", stores(0, 75)},
    {"xterm", "Home", "\x1b[H", stores(0, 71)},
    {"xterm", "End (application mode)", "\x1bOF", stores(0, 79)},
    {"xterm", "Insert", "\x1b[2~", stores(0, 82)},
    {"xterm", "Delete", "\x1b[3~", stores(0, 83)},
    {"xterm", "Page Up", "\x1b[5~", stores(0, 73)},
    {"xterm", "Ctrl+Page Down", "\x1b[6;5~", stores(0, 81)},
    {"xterm", "keypad 5 without Num Lock", "\x1b[E", stores(0, 76)},
    {"xterm", "F1", "\x1bOP", stores(0, 59)},
    {"xterm", "F4", "\x1bOS", stores(0, 62)},
    {"xterm", "Shift+F1", "\x1b[1;2P", stores(0, 59)},
    {"xterm", "Alt+F4", "\x1b[1;3S", kClose},
    {"xterm", "F5", "\x1b[15~", stores(0, 63)},
    {"xterm", "Ctrl+F5", "\x1b[15;5~", stores(0, 63)},
    {"xterm", "F10", "\x1b[21~", stores(0, 68)},
    {"xterm", "F11", "\x1b[23~", stores(0, 87)},
    {"xterm", "F12", "\x1b[24~", stores(0, 88)},
    {"xterm", "Shift+Tab", "\x1b[Z", stores(9, 15)},
    {"xterm", "keypad Enter (application mode)", "\x1bOM", stores(13, 28)},
    {"xterm", "Alt+Up (ESC before the sequence)", "\x1b\x1b[A", stores(0, 72)},
    {"xterm modifyOtherKeys", "Ctrl+Enter", "\x1b[27;5;13~", stores(10, 28)},
    {"xterm modifyOtherKeys", "Ctrl+M", "\x1b[27;5;109~", stores(13, 50)},
    {"xterm modifyOtherKeys", "Ctrl+Shift+A", "\x1b[27;6;65~", stores(1, 30)},
    {"xterm modifyOtherKeys", "Alt+s", "\x1b[27;3;115~", stores(0, 31)},
    {"xterm modifyOtherKeys", "Ctrl+2", "\x1b[27;5;50~", kNothing},
    {"xterm modifyOtherKeys", "Alt+Enter", "\x1b[27;3;13~", kNextDisplayMode},

    {"Linux console", "F1", "\x1b[[A", stores(0, 59)},
    {"Linux console", "F3", "\x1b[[C", stores(0, 61)},
    {"Linux console", "F5", "\x1b[[E", stores(0, 63)},
    {"Linux console", "F6", "\x1b[17~", stores(0, 64)},
    {"Linux console", "Home", "\x1b[1~", stores(0, 71)},
    {"Linux console", "End", "\x1b[4~", stores(0, 79)},
    {"Linux console", "keypad 5 without Num Lock", "\x1b[G", stores(0, 76)},
    {"Linux console", "Alt+s", "\x1bs", stores(0, 31)},

    {"kitty", "Escape", "\x1b[27u", stores(27, 1)},
    {"kitty", "Enter", "\r", stores(13, 28)},
    {"kitty", "Ctrl+Enter", "\x1b[13;5u", stores(10, 28)},
    {"kitty", "Ctrl+M", "\x1b[109;5u", stores(13, 50)},
    {"kitty", "Ctrl+a", "\x1b[97;5u", stores(1, 30)},
    {"kitty", "Ctrl+C", "\x1b[99;5u", stores(3, 46)},
    {"kitty", "Alt+s", "\x1b[115;3u", stores(0, 31)},
    {"kitty", "Alt+Enter", "\x1b[13;3u", kNextDisplayMode},
    {"kitty", "Ctrl+Tab", "\x1b[9;5u", stores(9, 15)},
    {"kitty", "Alt+Backspace", "\x1b[127;3u", stores(0, 14)},
    {"kitty", "Ctrl+Shift+6, the shifted key ^", "\x1b[54:94;6u", stores(30, 7)},
    {"kitty", "Ctrl+ef of a Russian layout, at A's place", "\x1b[1092::97;5u", stores(1, 30)},
    {"kitty", "Ctrl+2", "\x1b[50;5u", kNothing},
    {"kitty", "Ctrl+F1", "\x1b[1;5P", stores(0, 59)},
    {"kitty", "F3", "\x1b[13~", stores(0, 61)},
    {"kitty", "keypad Enter", "\x1b[57414u", stores(13, 28)},
    {"kitty", "keypad 4", "\x1b[57403u", stores('4', 75)},
    {"kitty", "keypad Left (Num Lock off)", "\x1b[57417u", stores(0, 75)},
    {"kitty", "Super+s (the system's key)", "\x1b[115;9u", kNothing},
};

TEST(KeyDecoderTest, EachTerminalsBytesStoreWhatTheWindowStoresForTheKey) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.terminal) + ": " + c.key);
    const std::vector<KeyOutcome> outcomes = outcomesOf(c.bytes);
    // A list of exactly one, so a surplus press fails as well as a wrong one: ESC ESC [ A must be
    // one Up, not an Escape followed by Up.
    const std::vector<KeyOutcome> expected{c.expected};
    EXPECT_EQ(outcomes, expected) << "got " << describe(outcomes) << ", want "
                                  << describe(expected);
  }
}

// A terminal's reports and the keys that are no key to the program are no press at all.
TEST(KeyDecoderTest, ReportsAndUnknownSequencesAreDroppedWhole) {
  for (const std::string bytes :
       {"\x1b[?1u", "\x1b[?62;22c", "\x1b[<0;3;4M", "\x1b[200~", "\x1b[99X", "\x1bOz",
        "\x1b[97;5:3u" /* kitty: Ctrl+a released */, "\x1b[57441;2u" /* kitty: Shift alone */}) {
    // Leaves out the leading ESC, which would otherwise go raw into the test's output.
    SCOPED_TRACE(bytes.substr(1));
    // The added "a" shows where the dropped sequence ends. If part of the sequence leaked there
    // would be more presses than one, and if too much were dropped the "a" would be missing.
    EXPECT_EQ(outcomesOf(bytes + "a"), std::vector<KeyOutcome>{stores('a', 30)});
  }
}

// A kitty report whose shifted key is no character (a control code, a private one) is
// the key's own character.
TEST(KeyDecoderTest, AShiftedKeyThatTypesNoCharacterIsLeftOut) {
  // 99 is the code point of c, and the field after the colon is the shifted key: 9 is Tab, 127 is
  // DEL, and 57399 lies in the private use area. Compare 54:94 in the table, where 94 is the
  // character ^ and does count.
  for (const std::string bytes : {"\x1b[99:9u", "\x1b[99:127u", "\x1b[99:57399u"}) {
    SCOPED_TRACE(bytes.substr(1));
    EXPECT_EQ(outcomesOf(bytes), std::vector<KeyOutcome>{stores('c', 46)});
  }
}

TEST(KeyDecoderTest, KeysInOneReadComeOutInOrder) {
  // Eight bytes make five keys: a, Up, Enter, t and Alt+s. The last ESC is followed by s in the
  // same read, so it means Alt and not a key of its own.
  EXPECT_EQ(outcomesOf("a\x1b[A\rt\x1bs"),
            (std::vector<KeyOutcome>{stores('a', 30), stores(0, 72), stores(13, 28),
                                     stores('t', 20), stores(0, 31)}));
}

// A sequence may come in pieces: nothing is decoded before its last byte.
TEST(KeyDecoderTest, ASequenceSplitAcrossReadsIsOneKey) {
  for (const std::string sequence : {"\x1b[1;5A", "\x1b[13;5u", "\x1b[[A", "\xc3\xb1"}) {
    SCOPED_TRACE(sequence.substr(1));
    KeyDecoder decoder(InputEncoding::utf8);
    std::vector<PressedKey> presses;
    // Stops one byte short of the end: the six bytes of ESC [ 1 ; 5 A take five turns here, and
    // the A comes after the loop.
    for (std::size_t i = 0; i + 1 < sequence.size(); ++i) {
      // The piece is a temporary that is gone after this statement, so the decoder has to hold the
      // unfinished bytes itself.
      decoder.decode(sequence.substr(i, 1), presses);
      EXPECT_TRUE(presses.empty()) << "a press after byte " << i + 1;
      EXPECT_TRUE(decoder.waitsForMore());
    }
    decoder.decode(sequence.substr(sequence.size() - 1), presses);
    EXPECT_EQ(presses.size(), 1U);
    // The last byte settles the key at once, with no call to finish.
    EXPECT_FALSE(decoder.waitsForMore());
  }
}

// Only the end of the wait tells a lone escape, or one typed before a key, from the start
// of a sequence.
TEST(KeyDecoderTest, WhatAnEscapeStartedIsDecidedWhenTheWaitEnds) {
  struct Wait {
    const char* name;
    std::string before;  // the bytes before the wait ends
    // Empty when the bytes are dropped without a press.
    std::vector<KeyOutcome> expected;
  };
  // ESC [ and ESC O may start a sequence, but when nothing follows they are Alt+[ and Alt+O,
  // stored like other Alt keys with code 0 and the scan code, 26 and 24. Once parameters have
  // come, as in ESC [ 1 ; the bytes can no longer be such a key and are dropped.
  const Wait waits[] = {
      {"a lone escape", "\x1b", {stores(27, 1)}},  {"escape and [", "\x1b[", {stores(0, 26)}},
      {"escape and O", "\x1bO", {stores(0, 24)}},  {"a sequence cut short", "\x1b[1;", {}},
      {"a UTF-8 character cut short", "\xc3", {}},
  };
  for (const Wait& wait : waits) {
    SCOPED_TRACE(wait.name);
    KeyDecoder decoder(InputEncoding::utf8);
    std::vector<PressedKey> presses;
    decoder.decode(wait.before, presses);
    EXPECT_TRUE(presses.empty());
    EXPECT_TRUE(decoder.waitsForMore());
    // Stands for the wait running out; until this call the decoder must hold the bytes back.
    decoder.finish(presses);
    std::vector<KeyOutcome> outcomes;
    for (const PressedKey& press : presses) {
      outcomes.push_back(translateKey(press));
    }
    EXPECT_EQ(outcomes, wait.expected) << describe(outcomes);
    EXPECT_FALSE(decoder.waitsForMore());
    // What comes after is read afresh.
    decoder.decode("s", presses);
    // Stops the test here if the list is empty, since back() needs an element.
    ASSERT_FALSE(presses.empty());
    // Looks at the last press because the list still holds those from before. A leftover ESC would
    // show here: the s would become Alt+s, {0, 31}, instead of {115, 31}.
    EXPECT_EQ(translateKey(presses.back()), stores('s', 31));
  }
}

// The two bytes that are n with tilde in UTF-8 give no press under another encoding, and the t
// after them still counts.
TEST(KeyDecoderTest, WithoutUtf8BytesAboveAsciiAreNoCharacters) {
  EXPECT_EQ(outcomesOf("\xc3\xb1t", InputEncoding::other),
            std::vector<KeyOutcome>{stores('t', 20)});
  // In UTF-8, F1 announces a character of four bytes, but t cannot continue one. The broken start
  // is dropped and the t is read as a key of its own.
  EXPECT_EQ(outcomesOf("\xf1t", InputEncoding::utf8), std::vector<KeyOutcome>{stores('t', 20)});
}

// Bytes that never make a key are not kept for ever.
TEST(KeyDecoderTest, AnEndlessSequenceIsDropped) {
  KeyDecoder decoder(InputEncoding::utf8);
  std::vector<PressedKey> presses;
  // 202 bytes with no final byte, so only a limit on the length can end the wait.
  decoder.decode("\x1b[" + std::string(200, '1'), presses);
  EXPECT_FALSE(decoder.waitsForMore());
  decoder.decode("a", presses);
  // The digits gave no press, and the "a" was not taken as the final byte of the sequence, which a
  // letter could be.
  ASSERT_EQ(presses.size(), 1U);
  EXPECT_EQ(translateKey(presses[0]), stores('a', 30));
}

}  // namespace
}  // namespace trebolix
