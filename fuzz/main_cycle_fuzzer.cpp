// Arbitrary key presses through the key rule and the main cycle. Each input is read
// three bytes to a press (key, character, modifiers); what the rule stores goes into the
// key queue, and the program runs its key wait until it
// waits with none queued. After every batch the state and the screen must still be what
// the program can show.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console/devices.hpp"
#include "keys/key_rule.hpp"
#include "program/program.hpp"
#include "support/fakes.hpp"

namespace {

using trebolix::KeyBuffer;
using trebolix::ProgramState;
using trebolix::StoredKey;
using trebolix::TextScreen;

// At most 14 keys of the input wait at a time; a "V" after them makes sure a help screen
// opened by the batch is left again (on the main screen V is no command).
constexpr int kBatch = 14;

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

void check(bool holds, const char* what) {
  if (!holds) {
    broken(what);
  }
}

void checkState(const ProgramState& state) {
  for (int i = 1; i <= trebolix::kPositions; ++i) {
    const float tramo = state.tramos[static_cast<std::size_t>(i)];
    const float rango = state.rangos[static_cast<std::size_t>(i)];
    check(tramo >= 1 && tramo <= 10, "tramo in 1..10");
    check(rango >= 1 && rango <= (tramo == 10 ? 4 : 5), "rango in range");
    if (i > 1) {
      check(state.tramos[static_cast<std::size_t>(i - 1)] <= tramo, "tramos in order");
    }
  }
  for (const std::size_t unused : {0u, 7u, 8u, 9u, 10u}) {
    check(state.tramos[unused] == 0 && state.rangos[unused] == 0, "unused entries stay 0");
  }
  check(state.tramoPos == 0 && state.rangoPos == 0, "no draw left running");
  check(state.quickDrawT >= 0 && state.quickDrawT <= 10, "T in 0..10");
  check(state.quickDrawF >= 0 && state.quickDrawF <= 49, "F in 0..49");
  check(state.quickDraw4 >= 0 && state.quickDraw4 <= 6, "4 and 8 in 0..6");
  check(state.quickDraw5 >= 0 && state.quickDraw5 <= 5, "5 in 0..5");
}

void checkScreen(const TextScreen& screen) {
  TextScreen::Snapshot cells;
  screen.copyCells(cells);
  for (const trebolix::Cell cell : cells) {
    check(cell.code >= 32 && cell.code <= 126, "only printable ASCII on screen");
    check((cell.attribute & 0x80) == 0, "nothing blinks");
  }
  check(screen.cursorRow() >= 1 && screen.cursorRow() <= TextScreen::kRows, "cursor row");
  check(screen.cursorColumn() >= 1 && screen.cursorColumn() <= TextScreen::kColumns,
        "cursor column");
}

// Key, character and modifiers from three bytes: the character is Latin-1, or beyond it
// when the modifiers byte's high bit says so; its low five bits are Shift, Ctrl, Alt,
// AltGr and the system's key.
trebolix::PressedKey pressFrom(const std::uint8_t* bytes) {
  constexpr int kKeys = static_cast<int>(trebolix::PhysicalKey::numpadDivide) + 1;
  const std::uint8_t flags = bytes[2];
  return trebolix::PressedKey{
      .key = static_cast<trebolix::PhysicalKey>(bytes[0] % kKeys),
      .character = static_cast<char32_t>(bytes[1]) + ((flags & 0x80) != 0 ? 0x300 : 0),
      .shift = (flags & 1) != 0,
      .ctrl = (flags & 2) != 0,
      .alt = (flags & 4) != 0,
      .altGr = (flags & 8) != 0,
      .meta = (flags & 16) != 0,
  };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  trebolix::test::FakeClock clock(
      size * 7919, static_cast<std::int64_t>(size) * 104'729 % trebolix::kMillisecondsPerDay);
  trebolix::Devices devices(clock);
  TextScreen& screen = devices.screen;
  KeyBuffer& keys = devices.keys;
  trebolix::test::FakeFrontEnd frontEnd(keys);
  // The first wait of a batch comes once all its keys are taken: at the end prompt, when
  // the batch held S, or on the main screen, where one more key changes nothing. The
  // key pressed then ends the program or is ignored; the next wait ends the batch.
  int waitsInBatch = 0;
  frontEnd.onWait = [&](int) {
    if (waitsInBatch++ == 0) {
      keys.storeKey(StoredKey{'x', 45});
    }
  };
  trebolix::Program program(devices, frontEnd);

  program.startUp();
  try {
    std::size_t at = 0;
    while (at + 3 <= size) {
      for (int queued = 0; queued < kBatch && at + 3 <= size; at += 3) {
        const trebolix::KeyOutcome outcome = trebolix::translateKey(pressFrom(data + at));
        if (outcome.stored && keys.storeKey(*outcome.stored)) {
          ++queued;
        }
        clock.advance(data[at + 1]);
      }
      keys.storeKey(StoredKey{'V', 47});
      waitsInBatch = 0;
      try {
        program.runKeyWait();
      } catch (const trebolix::test::ProgramIdle&) {
      }
      checkState(program.state());
      checkScreen(screen);
    }
  } catch (const trebolix::test::ProcessExit& exit) {
    check(exit.exitCode == 0, "the program ends with exit code 0");
    checkScreen(screen);
  }
  return 0;
}
