// The queue of key presses between the window and the program: a ring of 16 two-byte
// slots (character code, scan code) of which at most 15 wait; a press that finds 15
// waiting is dropped.
//
// Threads: one producer (the window's thread, `storeKey`) and one consumer (the
// program's thread, `pollKey`, `waiting`). The indices are atomics with acquire/release
// order, so a slot is written before it is published and read before it is freed; the
// queue itself needs no lock. The only lock guards the consumer's nap on an empty queue,
// so that a press wakes it at once. The wait hook runs on the consumer's thread.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace trebolix {

struct StoredKey {
  std::uint8_t code = 0;      // the character code, 0 for an extended key
  std::uint8_t scanCode = 0;  // the key's scan code, used when code is 0

  friend bool operator==(const StoredKey&, const StoredKey&) = default;
};

// The text a stored key gives the program: one character, or code 0 and the scan code.
std::string keyText(StoredKey key);

class KeyBuffer {
 public:
  static constexpr int kSlots = 16;
  static constexpr std::chrono::milliseconds kDefaultNap{8};

  // `nap` bounds how long an empty poll gives the processor up before it returns "".
  explicit KeyBuffer(std::chrono::milliseconds nap = kDefaultNap) : nap_(nap) {}
  KeyBuffer(const KeyBuffer&) = delete;
  KeyBuffer& operator=(const KeyBuffer&) = delete;

  // Producer side. Returns false when the press was dropped because 15 keys wait.
  bool storeKey(StoredKey key);

  // Consumer side. Never blocks for long: with a key waiting it yields the processor
  // once and returns the key's text; with none it sleeps until a press arrives or the
  // nap runs out, then returns "" (or the key that woke it, if one did). The wait hook,
  // when set, may end the poll with "" before the nap.
  std::string pollKey();

  // Consumer side: the oldest waiting key, or nothing, without any pause.
  bool takeKey(StoredKey& key);

  // Called by pollKey on the consumer's thread each time it finds the queue empty, before
  // it naps. It answers whether the consumer is done: false makes the poll return ""
  // at once instead of napping, so the consumer can finish what it is drawing first (the
  // program's key waits draw part of the screen after each poll). The window shows the
  // screen once the consumer is done. Set it before the consumer starts polling.
  void setWaitHook(std::function<bool()> hook) { waitHook_ = std::move(hook); }

  [[nodiscard]] int waiting() const;

 private:
  static int next(int index) { return (index + 1) % kSlots; }
  bool napUntilKey();

  std::array<StoredKey, kSlots> slots_{};
  std::atomic<int> readIndex_{0};
  std::atomic<int> writeIndex_{0};
  std::chrono::milliseconds nap_;
  std::function<bool()> waitHook_;  // read by the consumer only
  std::mutex napMutex_;
  std::condition_variable keyArrived_;
};

}  // namespace trebolix
