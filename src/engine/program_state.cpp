#include "engine/program_state.hpp"

namespace trebolix {

void resetProgramState(ProgramState& state) {
  state = ProgramState{};
}

}  // namespace trebolix
