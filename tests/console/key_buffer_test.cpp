#include "console/key_buffer.hpp"

#include <gtest/gtest.h>

#include "support/fakes.hpp"

#include <string>
#include <thread>
#include <vector>

namespace trebolix {
namespace {

using test::key;

TEST(KeyBufferTest, AnEmptyQueuePollsAsTheEmptyText) {
  KeyBuffer keys;
  EXPECT_EQ(keys.pollKey(), "");
  EXPECT_EQ(keys.waiting(), 0);
}

TEST(KeyBufferTest, HoldsFifteenPressesInOrderAndDropsTheSixteenth) {
  KeyBuffer keys;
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
  KeyBuffer keys;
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
    KeyBuffer keys;
    ASSERT_TRUE(keys.storeKey(c.key));
    EXPECT_EQ(keys.pollKey(), c.text)
        << "code " << int{c.key.code} << ", scan " << int{c.key.scanCode};
  }
}

// Producer and consumer on two threads, as the window and the program use it; run under
// ThreadSanitizer in CI. The consumer polls without waiting, as the program does.
TEST(KeyBufferThreadsTest, EveryPressStoredIsReadOnceInOrder) {
  KeyBuffer keys;
  constexpr int kPresses = 20'000;
  std::thread window([&] {
    for (int i = 0; i < kPresses; ++i) {
      const StoredKey key{static_cast<std::uint8_t>(1 + i % 250), static_cast<std::uint8_t>(i % 7)};
      while (!keys.storeKey(key)) {
        std::this_thread::yield();
      }
    }
  });
  // Checked once the window's thread is joined: a failed ASSERT here, with the producer
  // still running, would end the test without its message.
  int read = 0;
  int firstWrong = -1;
  std::string wrongText;
  while (read < kPresses) {
    const std::string text = keys.pollKey();
    if (text.empty()) {
      continue;
    }
    if (firstWrong < 0 && text != std::string(1, static_cast<char>(1 + read % 250))) {
      firstWrong = read;
      wrongText = text;
    }
    ++read;
  }
  window.join();
  EXPECT_EQ(firstWrong, -1) << "press " << firstWrong << " read back as code "
                            << (wrongText.empty() ? -1
                                                  : int{static_cast<unsigned char>(wrongText[0])});
  EXPECT_EQ(keys.pollKey(), "");
}

}  // namespace
}  // namespace trebolix
