// Writes a sheet with bets kept as a player keeps them, for the README's picture
// (scripts/sheet-pictures.sh) and the test that holds its PDF against its SVG
// (sheet_command_test.cpp): the program runs on a fake clock, Space draws, Enter draws
// new rangos while two pairs name the same number, and each draw the main screen
// publishes is kept in the next column.
//
//   trebolix_filled_sheet FILE BETS   (FILE .pdf or .svg)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/devices.hpp"
#include "program/program.hpp"
#include "sheet/bet_sheet.hpp"
#include "sheet_file/sheet_file.hpp"
#include "support/fakes.hpp"

int main(int argc, char** argv) {
  using namespace trebolix;
  const auto format = argc == 3 ? sheetFormatOf(argv[1]) : std::nullopt;
  const int wanted = argc == 3 ? std::atoi(argv[2]) : 0;
  if (!format || wanted < 1 || wanted > 8) {
    std::fprintf(stderr, "usage: %s FILE.pdf|FILE.svg BETS (1..8)\n", argv[0]);
    return 2;
  }

  test::FakeClock clock(1'000'000, test::timeOfDayMs(10, 24, 7, 250));
  clock.tickOnEachRead(7);  // each reseed sees a time of its own
  Devices devices(clock);
  test::FakeFrontEnd frontEnd(devices.keys);
  BetSheet sheet(BetCount::eight);
  frontEnd.onWait = [&](int /*waitNumber*/) {
    if (static_cast<int>(sheet.bets().size()) == wanted) {
      return;  // no key: the program stops here
    }
    const auto refusal = sheet.keep(frontEnd.published.back().pairs);
    devices.keys.storeKey(test::key(refusal == BetRefusal::numberTwice ? '\r' : ' '));
  };
  try {
    Program(devices, frontEnd).runProgram();
  } catch (const test::ProgramIdle&) {
  }

  if (const auto problem = writeSheetFile(argv[1], *format, sheet)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], problem->reason.c_str());
    return 1;
  }
  return 0;
}
