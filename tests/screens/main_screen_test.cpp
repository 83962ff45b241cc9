#include "screens/main_screen.hpp"

#include <gtest/gtest.h>

#include "screens/contact_address.hpp"
#include "support/expected_screens.hpp"

namespace trebolix {
namespace {

using test::expectedMainScreen;
using test::Results;
using test::sameScreen;

ProgramState stateWith(const Results& tramos, const Results& rangos) {
  ProgramState state;
  for (size_t i = 0; i < tramos.size(); ++i) {
    state.tramos[i + 1] = static_cast<float>(tramos[i]);
    state.rangos[i + 1] = static_cast<float>(rangos[i]);
  }
  return state;
}

// The main screen as the key wait leaves it: built, then a pass with no key.
void drawFinishedMainScreen(ProgramState& state, TextScreen& screen,
                            std::string_view contactAddress) {
  showMainScreen(state, screen, contactAddress);
  drawSpacePrompt(screen);
  drawEnterAndExitPrompts(screen);
  drawQuickDrawLegend(screen);
}

TEST(MainScreenTest, FinishedScreenMatchesTheLayoutCellForCell) {
  struct Case {
    Results tramos, rangos;
    std::string_view contactAddress;
  };
  const Case cases[] = {
      {{1, 3, 3, 7, 7, 10}, {5, 1, 2, 3, 4, 4}, "contacto@trebolix.es"},
      {{10, 10, 10, 10, 10, 10}, {1, 2, 3, 4, 1, 2}, "abcdefghijklmnopqrstuvwxy"},  // 25 long
      {{1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, ""},
  };
  for (const Case& c : cases) {
    ProgramState state = stateWith(c.tramos, c.rangos);
    TextScreen screen;
    drawFinishedMainScreen(state, screen, c.contactAddress);
    EXPECT_TRUE(sameScreen(expectedMainScreen(c.tramos, c.rangos, c.contactAddress), screen))
        << "contact address \"" << c.contactAddress << "\"";
  }
}

TEST(MainScreenTest, BuildsWithTheConfiguredContactAddress) {
  const Results tramos{2, 4, 6, 8, 9, 10};
  const Results rangos{1, 2, 3, 4, 5, 1};
  ProgramState state = stateWith(tramos, rangos);
  TextScreen screen;
  showMainScreen(state, screen);
  drawSpacePrompt(screen);
  drawEnterAndExitPrompts(screen);
  drawQuickDrawLegend(screen);
  EXPECT_TRUE(sameScreen(expectedMainScreen(tramos, rangos, kContactAddress), screen));
}

TEST(MainScreenTest, EachOperationLeavesItsCursorAndColours) {
  struct Case {
    const char* operation;
    void (*draw)(ProgramState&, TextScreen&);
    int row, column, foreground, background;
  };
  const Case cases[] = {
      {"showMainScreen", [](ProgramState& s, TextScreen& t) { showMainScreen(s, t); }, 20, 1, 15,
       7},
      {"drawSpacePrompt", [](ProgramState&, TextScreen& t) { drawSpacePrompt(t); }, 13, 1, 0, 7},
      {"drawEnterAndExitPrompts", [](ProgramState&, TextScreen& t) { drawEnterAndExitPrompts(t); },
       19, 1, 1, 7},
      {"drawQuickDrawLegend", [](ProgramState&, TextScreen& t) { drawQuickDrawLegend(t); }, 16, 1,
       1, 7},
  };
  for (const Case& c : cases) {
    ProgramState state = stateWith({1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 1});
    TextScreen screen;
    c.draw(state, screen);
    EXPECT_EQ(screen.cursorRow(), c.row) << c.operation;
    EXPECT_EQ(screen.cursorColumn(), c.column) << c.operation;
    EXPECT_EQ(screen.foreground(), c.foreground) << c.operation;
    EXPECT_EQ(screen.background(), c.background % 8) << c.operation;
  }
}

}  // namespace
}  // namespace trebolix
