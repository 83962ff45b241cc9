#include "engine/tramo_draw.hpp"

namespace trebolix {

void runTramoDraw(ProgramState& state, RandomSource& random) {
  state.tramoPos = 0;
  for (;;) {
    state.tramoPos += 1;
    if (state.tramoPos > kPositions) {
      state.tramoPos = 0;
      return;
    }
    state.tramoValue = random.draw(10);
    at(state.tramos, state.tramoPos) = state.tramoValue;
  }
}

}  // namespace trebolix
