#include "desktop/key_arrival.hpp"

namespace trebolix {

bool KeyArrival::store(StoredKey key) {
  if (!keys_.storeKey(key)) {
    return false;
  }
  stored_.fetch_add(1, std::memory_order_release);
  stored_.notify_one();
  return true;
}

void KeyArrival::waitForKey() {
  for (;;) {
    const std::uint32_t seen = stored_.load(std::memory_order_acquire);
    if (keys_.waiting() > 0) {
      return;
    }
    stored_.wait(seen, std::memory_order_acquire);
  }
}

}  // namespace trebolix
