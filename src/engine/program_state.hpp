// Everything the program keeps, in one record. Every number is a whole number held as a
// 32-bit float, as the draws compute in 32-bit floating point.
#pragma once

#include <array>
#include <string>

namespace trebolix {

inline constexpr int kPositions = 6;  // the program uses table positions 1..6

struct ProgramState {
  using Table = std::array<float, 11>;  // indices 0..10; entries 0 and 7..10 stay 0

  Table tramos{};  // tramo of each position 1..10, in ascending order after a full draw
  Table rangos{};  // rango of each position: 1..5, or 1..4 where the tramo is 10

  float tramoPos = 0;       // tramo draw position, 0 outside the draw
  float tramoValue = 0;     // the tramo just drawn
  float rangoPos = 0;       // rango loop position: 0 whenever no rango draw runs
  float rangoValue = 0;     // the rango just drawn
  float sortPass = 0;       // ordering of the tramos: outer index 1..5
  float sortIndex = 0;      // ordering: inner index, counting down
  float sortHold = 0;       // ordering: the tramo held during an exchange
  float tramoTenIndex = 0;  // tenth-tramo pass: the position looked at
  float tramoTenRango = 0;  // tenth-tramo pass: the rango 1..4 drawn anew
  float rowIndex = 0;       // main screen: the result row being drawn

  std::string lastKey;  // the last poll: "", one character, or code 0 and a scan code

  float quickDrawT = 0;  // T: 1..10
  float quickDrawF = 0;  // F: 1..49
  float quickDraw4 = 0;  // 4: 1..4, and 8: 1..6 (the two keys share it)
  float quickDraw5 = 0;  // 5: 1..5

  friend bool operator==(const ProgramState&, const ProgramState&) = default;
};

// Every value back to 0 and lastKey empty; nothing outside the record changes.
void resetProgramState(ProgramState& state);

// Table entry of a position held as a float (always 0..10 in the program).
inline float& at(ProgramState::Table& table, float position) {
  return table[static_cast<std::size_t>(position)];
}
inline float at(const ProgramState::Table& table, float position) {
  return table[static_cast<std::size_t>(position)];
}

}  // namespace trebolix
