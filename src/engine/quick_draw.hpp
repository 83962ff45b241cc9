// The quick draws: one number on demand, by the keys T, F, 4, 5 and 8.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "console/random_source.hpp"
#include "engine/program_state.hpp"

namespace trebolix {

// One quick draw per key; 8 shares its result with 4.
enum class QuickDraw {
  tramo,      // T or t: 1..10, into quickDrawT
  favourite,  // F or f: 1..49, into quickDrawF
  four,       // 4: 1..4, into quickDraw4
  five,       // 5: 1..5, into quickDraw5
  eight,      // 8: 1..6, into quickDraw4
};

inline constexpr std::size_t kQuickDrawCount = 5;

// Whether a table of entries with a `draw` member lists every quick draw once, in the
// order above, so that a QuickDraw indexes it.
template <typename Table>
constexpr bool listsQuickDrawsInOrder(const Table& table) {
  if (table.size() != kQuickDrawCount) {
    return false;
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (static_cast<std::size_t>(table[i].draw) != i) {
      return false;
    }
  }
  return true;
}

// The quick draw a key text selects: exact texts only ("T", "t", "F", "f", "4", "5", "8").
std::optional<QuickDraw> quickDrawOfKey(std::string_view key);

// The key that names the draw on screen ('T', 'F', '4', '5' or '8') and its range k.
char quickDrawKey(QuickDraw draw);
int quickDrawRange(QuickDraw draw);

// Takes one value from the random source, stores the number 1..k in the draw's result
// and returns it.
float drawQuickNumber(QuickDraw draw, ProgramState& state, RandomSource& random);

}  // namespace trebolix
