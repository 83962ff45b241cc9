#include "console/key_buffer.hpp"

#include <thread>

namespace trebolix {

std::string keyText(StoredKey key) {
  if (key.code != 0 || key.scanCode == 0) {
    return std::string(1, static_cast<char>(key.code));
  }
  return std::string{'\0', static_cast<char>(key.scanCode)};
}

bool KeyBuffer::storeKey(StoredKey key) {
  const int write = writeIndex_.load(std::memory_order_relaxed);
  const int after = next(write);
  if (after == readIndex_.load(std::memory_order_acquire)) {
    return false;
  }
  slots_[static_cast<std::size_t>(write)] = key;
  writeIndex_.store(after, std::memory_order_release);
  // Taking the lock orders this press against a consumer that has just found the queue
  // empty and is about to nap, so the notification cannot be lost.
  { std::lock_guard lock(napMutex_); }
  keyArrived_.notify_one();
  return true;
}

bool KeyBuffer::takeKey(StoredKey& key) {
  const int read = readIndex_.load(std::memory_order_relaxed);
  if (read == writeIndex_.load(std::memory_order_acquire)) {
    return false;
  }
  key = slots_[static_cast<std::size_t>(read)];
  readIndex_.store(next(read), std::memory_order_release);
  return true;
}

int KeyBuffer::waiting() const {
  const int read = readIndex_.load(std::memory_order_acquire);
  const int write = writeIndex_.load(std::memory_order_acquire);
  return (write - read + kSlots) % kSlots;
}

bool KeyBuffer::napUntilKey() {
  std::unique_lock lock(napMutex_);
  return keyArrived_.wait_for(lock, nap_, [this] { return waiting() > 0; });
}

std::string KeyBuffer::pollKey() {
  StoredKey key;
  if (takeKey(key)) {
    std::this_thread::yield();
    return keyText(key);
  }
  if (waitHook_ && !waitHook_()) {
    return "";
  }
  // The key waits call this in an endless loop: give the processor up until a press
  // arrives instead of spinning, and hand over the press that woke us at once.
  if (napUntilKey() && takeKey(key)) {
    return keyText(key);
  }
  return "";
}

}  // namespace trebolix
