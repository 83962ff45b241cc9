#include "engine/quick_draw.hpp"

#include <array>

namespace trebolix {
namespace {

struct QuickDrawRule {
  QuickDraw draw;
  std::string_view keys;  // the one-character key texts that select it
  float range;            // k: the draw gives 1..k
  float ProgramState::*result;
};

constexpr std::array kQuickDrawRules{
    QuickDrawRule{QuickDraw::tramo, "Tt", 10, &ProgramState::quickDrawT},
    QuickDrawRule{QuickDraw::favourite, "Ff", 49, &ProgramState::quickDrawF},
    QuickDrawRule{QuickDraw::four, "4", 4, &ProgramState::quickDraw4},
    QuickDrawRule{QuickDraw::five, "5", 5, &ProgramState::quickDraw5},
    QuickDrawRule{QuickDraw::eight, "8", 6, &ProgramState::quickDraw4},
};

static_assert(listsQuickDrawsInOrder(kQuickDrawRules));

const QuickDrawRule& ruleOf(QuickDraw draw) {
  return kQuickDrawRules[static_cast<std::size_t>(draw)];
}

}  // namespace

std::optional<QuickDraw> quickDrawOfKey(std::string_view key) {
  if (key.size() != 1) {
    return std::nullopt;
  }
  for (const QuickDrawRule& rule : kQuickDrawRules) {
    if (rule.keys.find(key.front()) != std::string_view::npos) {
      return rule.draw;
    }
  }
  return std::nullopt;
}

char quickDrawKey(QuickDraw draw) {
  return ruleOf(draw).keys.front();
}

int quickDrawRange(QuickDraw draw) {
  return static_cast<int>(ruleOf(draw).range);
}

float drawQuickNumber(QuickDraw draw, ProgramState& state, RandomSource& random) {
  const QuickDrawRule& rule = ruleOf(draw);
  state.*(rule.result) = random.draw(rule.range);
  return state.*(rule.result);
}

}  // namespace trebolix
