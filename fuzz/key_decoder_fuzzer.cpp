// Arbitrary bytes from a terminal through the key decoder and the key rule. The first
// byte chooses the input's encoding and how the rest is cut into reads (as a terminal's
// writes may arrive); after the last read the wait for more ends. Every press must be one
// the rule can take, and nothing may be kept once the wait has ended.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "keys/key_rule.hpp"
#include "terminal/key_decoder.hpp"

namespace {

void check(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

void takeAll(std::vector<trebolix::PressedKey>& presses) {
  for (const trebolix::PressedKey& press : presses) {
    check(press.character <= 0x10FFFF, "a character is a Unicode code point");
    check(press.character == 0 || (press.character >= 0x20 && press.character != 0x7F),
          "a character is printable");
    (void)trebolix::translateKey(press);
  }
  presses.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const bool utf8 = (data[0] & 1) != 0;
  const std::size_t readLength = 1 + (data[0] >> 1) % 16;
  trebolix::KeyDecoder decoder(utf8 ? trebolix::InputEncoding::utf8
                                    : trebolix::InputEncoding::other);
  std::vector<trebolix::PressedKey> presses;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  for (std::size_t at = 0; at < bytes.size(); at += readLength) {
    decoder.decode(bytes.substr(at, readLength), presses);
    takeAll(presses);
  }
  decoder.finish(presses);
  takeAll(presses);
  check(!decoder.waitsForMore(), "nothing kept once the wait has ended");
  return 0;
}
