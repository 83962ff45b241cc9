#include "desktop/key_arrival.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace trebolix {
namespace {

TEST(KeyArrivalTest, AKeyWaitingAlreadyEndsTheWaitAtOnceAndAFullQueueDropsTheKey) {
  KeyBuffer keys;
  KeyArrival arrival(keys);
  for (int i = 0; i < KeyBuffer::kSlots - 1; ++i) {
    EXPECT_TRUE(arrival.store(StoredKey{'a', 30}));
  }
  EXPECT_FALSE(arrival.store(StoredKey{'b', 48}));
  arrival.waitForKey();  // would sleep for ever if the keys waiting went unseen
  EXPECT_EQ(keys.waiting(), KeyBuffer::kSlots - 1);
}

// The program's thread takes each key and sleeps again at once, as it does between keys;
// the window's thread stores the next only once the last was taken, so that many of them
// find the program asleep or about to sleep. A lost wake-up in any round would hang the
// test until CTest's time-out. Run under ThreadSanitizer in CI.
TEST(KeyArrivalThreadsTest, EveryKeyStoredWakesTheSleepingProgram) {
  constexpr int kKeys = 5'000;
  KeyBuffer keys;
  KeyArrival arrival(keys);
  std::atomic<int> taken{0};
  int wokenWithoutAKey = 0;  // the program's thread's; read once it has ended
  std::thread program([&] {
    for (int i = 0; i < kKeys; ++i) {
      arrival.waitForKey();
      StoredKey key;
      if (!keys.takeKey(key)) {
        ++wokenWithoutAKey;
      }
      taken.store(i + 1);
    }
  });
  for (int i = 1; i <= kKeys; ++i) {
    arrival.store(StoredKey{static_cast<std::uint8_t>(i % 256), 0});
    while (taken.load() < i) {
      std::this_thread::yield();
    }
  }
  program.join();
  EXPECT_EQ(wokenWithoutAKey, 0);
  EXPECT_EQ(keys.waiting(), 0);
}

}  // namespace
}  // namespace trebolix
