// The rango draw: the tramos in ascending order and a rango for every position, 1..5, or
// 1..4 where the tramo is 10.
#pragma once

#include "console/random_source.hpp"
#include "engine/program_state.hpp"

namespace trebolix {

// The full pass after a tramo draw: ordering, reseed, six rangos, reseed, and a new
// rango 1..4 for every position whose tramo is 10.
void runRangoDraw(ProgramState& state, RandomSource& random);

// Enter: six new rangos for the tramos as they stand (no ordering, no first reseed),
// then the second reseed and the tenth-tramo pass.
void runRangoRedraw(ProgramState& state, RandomSource& random);

}  // namespace trebolix
