// The tramo draw: six tramos 1..10, one per position, in the order drawn.
#pragma once

#include "console/random_source.hpp"
#include "engine/program_state.hpp"

namespace trebolix {

// Takes exactly six values from the random source; repeats are kept as drawn.
void runTramoDraw(ProgramState& state, RandomSource& random);

}  // namespace trebolix
