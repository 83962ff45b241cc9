#include "engine/rango_draw.hpp"

namespace trebolix {
namespace {

constexpr float kRangoRange = 5;
constexpr float kTenthTramo = 10;
constexpr float kTenthTramoRangoRange = 4;

// An insertion by exchanges: each pass carries tramos[pass + 1] down until it meets a
// strictly smaller neighbour; equal neighbours are exchanged and do not stop it.
void orderTramos(ProgramState& state) {
  for (state.sortPass = 1; state.sortPass <= kPositions - 1; state.sortPass += 1) {
    for (state.sortIndex = state.sortPass; state.sortIndex >= 1; state.sortIndex -= 1) {
      float& lower = at(state.tramos, state.sortIndex);
      float& upper = at(state.tramos, state.sortIndex + 1);
      if (lower < upper) {
        break;
      }
      state.sortHold = lower;
      lower = upper;
      upper = state.sortHold;
    }
  }
}

// Entered at its advance step, from the rangoPos that the last pass left (always 0).
void runRangoLoop(ProgramState& state, RandomSource& random) {
  for (;;) {
    state.rangoPos += 1;
    if (state.rangoPos > kPositions) {
      state.rangoPos = 0;
      return;
    }
    state.rangoValue = random.draw(kRangoRange);
    at(state.rangos, state.rangoPos) = state.rangoValue;
  }
}

void redrawTenthTramoRangos(ProgramState& state, RandomSource& random) {
  for (state.tramoTenIndex = 1; state.tramoTenIndex <= kPositions; state.tramoTenIndex += 1) {
    if (at(state.tramos, state.tramoTenIndex) == kTenthTramo) {
      state.tramoTenRango = random.draw(kTenthTramoRangoRange);
      at(state.rangos, state.tramoTenIndex) = state.tramoTenRango;
    }
  }
}

}  // namespace

void runRangoDraw(ProgramState& state, RandomSource& random) {
  orderTramos(state);
  random.reseedFromClock();
  state.rangoPos = 0;
  runRangoRedraw(state, random);
}

void runRangoRedraw(ProgramState& state, RandomSource& random) {
  runRangoLoop(state, random);
  random.reseedFromClock();
  redrawTenthTramoRangos(state, random);
}

}  // namespace trebolix
