#include "screens/quick_draws.hpp"

#include <array>
#include <string>

#include "console/number_text.hpp"

namespace trebolix {
namespace {

struct QuickDraw {
  std::string_view keys;  // the one-character key texts that select it
  float range;            // k: the draw gives 1..k
  float ProgramState::*result;
  std::string_view firstCaption;   // printed in 0/15
  std::string_view secondCaption;  // printed in 1/7
  std::string_view thirdCaption;   // printed in 0/15
  int trailingBlanks;
};

constexpr std::array kQuickDraws{
    QuickDraw{"Tt", 10, &ProgramState::quickDrawT, " Anota el numero de", " TRAMO",
              " a elegir :", 6},
    QuickDraw{"Ff", 49, &ProgramState::quickDrawF, " Anota ", "TU NUMERO FAVORITO",
              " elegido, es:", 3},
    QuickDraw{"4", 4, &ProgramState::quickDraw4, " Anota los", " 6 RANGOS", " a elegir :", 9},
    QuickDraw{"5", 5, &ProgramState::quickDraw5, " Anota los", " 6 TRAMOS", " a elegir :", 9},
    QuickDraw{"8", 6, &ProgramState::quickDraw4, " Anota los", " 6 RANGOS", " a elegir :", 9},
};

constexpr int kLineRow = 16;
constexpr int kLineColumn = 4;

const QuickDraw* findQuickDraw(std::string_view key) {
  if (key.size() != 1) {
    return nullptr;
  }
  for (const QuickDraw& draw : kQuickDraws) {
    if (draw.keys.find(key.front()) != std::string_view::npos) {
      return &draw;
    }
  }
  return nullptr;
}

void drawLine(const QuickDraw& draw, float result, TextScreen& screen) {
  screen.setColours(0, 15);
  screen.moveCursor(kLineRow, kLineColumn);
  screen.printText(draw.firstCaption, false);
  screen.setColours(1, 7);
  screen.printText(draw.secondCaption, false);
  screen.setColours(0, 15);
  screen.printText(draw.thirdCaption, false);
  screen.setColours(4, 15);
  screen.printText(numberItem(result), false);
  screen.printText(std::string(static_cast<std::size_t>(draw.trailingBlanks), ' '), true);
}

}  // namespace

bool isQuickDrawKey(std::string_view key) {
  return findQuickDraw(key) != nullptr;
}

void runQuickDraw(std::string_view key, ProgramState& state, TextScreen& screen,
                  RandomSource& random) {
  const QuickDraw* draw = findQuickDraw(key);
  if (draw == nullptr) {
    return;
  }
  state.*(draw->result) = random.draw(draw->range);
  drawLine(*draw, state.*(draw->result), screen);
}

void drawQuickDrawLine(std::string_view key, float result, TextScreen& screen) {
  if (const QuickDraw* draw = findQuickDraw(key)) {
    drawLine(*draw, result, screen);
  }
}

}  // namespace trebolix
