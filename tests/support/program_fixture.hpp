// A whole program on in-memory devices: a fake clock fixed at a known time of day, a
// random source in a known state, scripted keys and a front end that ends the program
// with an exception.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "console/key_buffer.hpp"
#include "console/random_source.hpp"
#include "console/text_screen.hpp"
#include "program/program.hpp"
#include "support/fakes.hpp"

namespace trebolix::test {

inline StoredKey extendedKey(std::uint8_t scanCode) {
  return StoredKey{0, scanCode};
}
inline const StoredKey kSpace{32, 57};
inline const StoredKey kEnter{13, 28};

class ProgramTest : public ::testing::Test {
 protected:
  static constexpr std::int64_t kStartTime = timeOfDayMs(21, 15, 42, 300);

  FakeClock clock{1'000'000, kStartTime};
  Devices devices{clock};
  RandomSource& random = devices.random;
  TextScreen& screen = devices.screen;
  KeyBuffer& keys = devices.keys;
  FakeFrontEnd frontEnd{keys};
  Program program{devices, frontEnd};

  void type(std::initializer_list<StoredKey> pressed) {
    for (const StoredKey k : pressed) {
      ASSERT_TRUE(keys.storeKey(k));
    }
  }
  void type(std::string_view characters) {
    for (const char c : characters) {
      ASSERT_TRUE(keys.storeKey(key(c)));
    }
  }

  // Runs the key wait until the program waits for a key the test has not typed.
  void runUntilIdle() {
    try {
      program.runKeyWait();
    } catch (const ProgramIdle&) {
      return;
    }
  }

  void startUpAndSettle() {
    program.startUp();
    runUntilIdle();
  }

  // Runs the key wait expecting the program to end; returns its exit code.
  int runUntilExit() {
    try {
      program.runKeyWait();
    } catch (const ProcessExit& exit) {
      return exit.exitCode;
    } catch (const ProgramIdle&) {
      ADD_FAILURE() << "the program waits for a key instead of ending";
    }
    return -1;
  }
};

}  // namespace trebolix::test
