// A key handed from the window's thread to the program's, and the program's sleep until
// one comes.
//
// The window's thread stores each key in the key queue, then counts it; the program's
// thread, finding the queue empty, sleeps on the count (a C++20 atomic wait) until it
// moves. It reads the count before it looks at the queue, so a key stored in between has
// moved the count past the value it sleeps on, and the wait returns at once: no wake-up
// is lost, and no lock is taken.
#pragma once

#include <atomic>
#include <cstdint>

#include "console/key_buffer.hpp"

namespace trebolix {

class KeyArrival {
 public:
  explicit KeyArrival(KeyBuffer& keys) : keys_(keys) {}
  KeyArrival(const KeyArrival&) = delete;
  KeyArrival& operator=(const KeyArrival&) = delete;

  // The window's thread: stores `key` and wakes the program's thread if it sleeps. False
  // when the queue was full and the key was dropped.
  bool store(StoredKey key);

  // The program's thread: returns once a key waits in the queue, at once if one does.
  void waitForKey();

 private:
  KeyBuffer& keys_;
  std::atomic<std::uint32_t> stored_{0};  // keys stored so far, modulo 2^32
};

}  // namespace trebolix
