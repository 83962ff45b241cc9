#include "console/key_buffer.hpp"

#include <gtest/gtest.h>

#include "support/fakes.hpp"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace trebolix {
namespace {

using test::key;

using namespace std::chrono_literals;

TEST(KeyBufferTest, AnEmptyQueuePollsAsTheEmptyText) {
  KeyBuffer keys(0ms);
  EXPECT_EQ(keys.pollKey(), "");
  EXPECT_EQ(keys.waiting(), 0);
}

TEST(KeyBufferTest, HoldsFifteenPressesInOrderAndDropsTheSixteenth) {
  KeyBuffer keys(0ms);
  const std::string typed = "abcdefghijklmnop";
  for (size_t i = 0; i < typed.size(); ++i) {
    EXPECT_EQ(keys.storeKey(key(typed[i])), i < 15) << "press " << i + 1;
  }
  EXPECT_EQ(keys.waiting(), 15);
  for (size_t i = 0; i < 15; ++i) {
    EXPECT_EQ(keys.pollKey(), std::string(1, typed[i]));
  }
  EXPECT_EQ(keys.pollKey(), "");
}

TEST(KeyBufferTest, TheRingKeepsOrderAcrossItsWrap) {
  KeyBuffer keys(0ms);
  const std::string batch = "abcdefghijk";
  std::string read;
  for (int round = 0; round < 5; ++round) {
    for (const char c : batch) {
      ASSERT_TRUE(keys.storeKey(key(c)));
    }
    for (size_t i = 0; i < batch.size(); ++i) {
      read += keys.pollKey();
    }
  }
  EXPECT_EQ(read, batch + batch + batch + batch + batch);
}

TEST(KeyBufferTest, KeysBecomeTextsOfOneOrTwoCharacters) {
  struct Case {
    StoredKey key;
    std::string text;
  };
  const Case cases[] = {
      {{32, 57}, " "},                   // Space
      {{13, 28}, "\r"},                  // Enter
      {{19, 31}, "\x13"},                // Ctrl+S: its control code, not "S"
      {{0, 31}, std::string{'\0', 31}},  // Alt+S
      {{0, 59}, std::string{'\0', 59}},  // F1
      {{0, 72}, std::string{'\0', 72}},  // up arrow
      {{'A', 0}, "A"},
      {{0, 0}, std::string(1, '\0')},  // code 0 without a scan code stays one character
  };
  for (const Case& c : cases) {
    KeyBuffer keys(0ms);
    ASSERT_TRUE(keys.storeKey(c.key));
    EXPECT_EQ(keys.pollKey(), c.text)
        << "code " << int{c.key.code} << ", scan " << int{c.key.scanCode};
  }
}

// Producer and consumer on two threads, as the window and the program use it; run under
// ThreadSanitizer in CI.
TEST(KeyBufferThreadsTest, EveryPressStoredIsReadOnceInOrder) {
  KeyBuffer keys(1ms);
  constexpr int kPresses = 20'000;
  std::thread window([&] {
    for (int i = 0; i < kPresses; ++i) {
      const StoredKey key{static_cast<std::uint8_t>(1 + i % 250), static_cast<std::uint8_t>(i % 7)};
      while (!keys.storeKey(key)) {
        std::this_thread::yield();
      }
    }
  });
  int read = 0;
  while (read < kPresses) {
    const std::string text = keys.pollKey();
    if (text.empty()) {
      continue;
    }
    ASSERT_EQ(text, std::string(1, static_cast<char>(1 + read % 250))) << "press " << read;
    ++read;
  }
  window.join();
  EXPECT_EQ(keys.pollKey(), "");
}

// An idle poll gives the processor up; a press during the nap ends it and is handed
// over by that same poll. The nap is a minute long, so a lost wake-up in any round would
// hang the test until CTest's timeout.
TEST(KeyBufferThreadsTest, APressWakesAnIdlePoll) {
  KeyBuffer keys(60s);
  for (int round = 0; round < 200; ++round) {
    std::thread window([&] { keys.storeKey(key('x')); });
    EXPECT_EQ(keys.pollKey(), "x");
    window.join();
  }
}

// The window shows the screen when the program starts to wait: the hook runs each time a
// poll finds the queue empty, and never when a poll hands a key over.
TEST(KeyBufferTest, TheWaitHookRunsOnEachEmptyPollOnly) {
  KeyBuffer keys(0ms);
  int waits = 0;
  keys.setWaitHook([&] {
    ++waits;
    return true;
  });
  EXPECT_EQ(keys.pollKey(), "");
  EXPECT_EQ(waits, 1);
  ASSERT_TRUE(keys.storeKey(key('a')));
  ASSERT_TRUE(keys.storeKey(key('b')));
  EXPECT_EQ(keys.pollKey(), "a");
  EXPECT_EQ(keys.pollKey(), "b");
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(keys.pollKey(), "");
  EXPECT_EQ(keys.pollKey(), "");
  EXPECT_EQ(waits, 3);
}

// The hook runs before the nap, not after it: a press that arrives while the hook runs
// (here, from the hook itself) is handed over by the same poll instead of waiting out a
// minute-long nap.
TEST(KeyBufferTest, TheWaitHookRunsBeforeTheNap) {
  KeyBuffer keys(60s);
  keys.setWaitHook([&] {
    keys.storeKey(key('x'));
    return true;
  });
  EXPECT_EQ(keys.pollKey(), "x");
}

// A hook that answers "not done" ends the poll at once with "": no nap, so a press that
// arrives meanwhile is left for the next poll rather than taken by a nap.
TEST(KeyBufferTest, AWaitHookThatIsNotDoneSkipsTheNap) {
  KeyBuffer keys(60s);
  bool done = false;
  keys.setWaitHook([&] {
    if (!done) {
      keys.storeKey(key('x'));
    }
    return done;
  });
  EXPECT_EQ(keys.pollKey(), "");
  EXPECT_EQ(keys.waiting(), 1);
  done = true;
  EXPECT_EQ(keys.pollKey(), "x");
}

}  // namespace
}  // namespace trebolix
