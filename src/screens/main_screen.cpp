#include "screens/main_screen.hpp"

#include <array>
#include <string>

#include "console/number_text.hpp"
#include "screens/contact_address.hpp"
#include "screens/screen_items.hpp"

namespace trebolix {
namespace {

constexpr std::string_view kFirstRule =
    "  ========================================================================== ";
constexpr std::string_view kSecondRule =
    " ========================================================================== ";
static_assert(kFirstRule.size() == 77 && kSecondRule.size() == 76);

// Drawn before the result rows; the footer's line end then scrolls all of it up one row.
constexpr std::array kHeading{
    ScreenItem{3, 3, 15, 4, " PROGRAMA PARA GENERAR NUMEROS AL AZAR PARA EL LOTO.", false},
    ScreenItem{kFollowOn, kFollowOn, 15, 9, " VERSION 6. 2-1-2026.", true},
    ScreenItem{kFollowOn, kFollowOn, 15, 7, kFirstRule, true},
    ScreenItem{5, 39, 14, 7, " TRAMOS: ", true},
    ScreenItem{5, 65, 14, 7, " RANGOS: ", true},
};

constexpr int kFirstResultRow = 6;
constexpr int kResultColumn = 3;
constexpr int kRangoCaptionColumn = 51;
constexpr std::string_view kPositionCaption = "  Para el numero:";
constexpr std::string_view kTramoCaption = " el Tramo elegido es el: ";
constexpr std::string_view kRangoCaption = " luego anota el Rango: ";

constexpr ScreenItem kContactCaption{24, 4, 0, 15, " Correo de contacto: ", false};
constexpr int kContactForeground = 1;
constexpr int kContactBackground = 7;

// The last line end here is printed on row 24 and scrolls rows 1..24 up by one.
constexpr std::array kFooterEnd{
    ScreenItem{24, 50, 15, 7, " Programa hecho en: ", false},
    ScreenItem{24, 70, 5, 7, "VELTRA.-CL", true},
};

// Drawn after the scroll, on the rows they name.
constexpr std::array kAfterScroll{
    ScreenItem{21, 4, 1, 7, " Tu eliges La Secuencia de tus numeros favoritos!!", false},
    ScreenItem{4, 5, 15, 5, " Programa: TREBOLIX.", false},
    ScreenItem{19, 4, 15, 7, " Presiona", false},
    ScreenItem{kFollowOn, kFollowOn, 14, 7, " <A>", false},
    ScreenItem{kFollowOn, kFollowOn, 15, 7, " para ver ayuda sobre el uso de este programa.", true},
};

constexpr std::array kSpacePrompt{
    ScreenItem{12, 3, 0, 7, "  Presiona la", false},
    ScreenItem{kFollowOn, kFollowOn, 4, 7, " <Barra de Espacio>", false},
    ScreenItem{kFollowOn, kFollowOn, 0, 15, " para generar nuevos numeros de 10 TRAMOS. ", true},
};

constexpr std::array kEnterAndExitPrompts{
    ScreenItem{13, 3, 0, 7, "  Presiona", false},
    ScreenItem{kFollowOn, kFollowOn, 4, 7, " <ENTER>", false},
    ScreenItem{kFollowOn, kFollowOn, 0, 15, " para generar SOLO nuevos numeros de RANGOS. ", true},
    ScreenItem{18, 4, 4, 7, " !! PRESIONA <S>", false},
    ScreenItem{kFollowOn, kFollowOn, 0, 15, " PARA SALIR DEL PROGRAMA !!  O:", false},
    ScreenItem{kFollowOn, kFollowOn, 4, 7, " <ALT> <F4>", false},
    ScreenItem{kFollowOn, kFollowOn, 1, 7, " PARA LO MISMO.", true},
};

constexpr std::array kQuickDrawLegend{
    ScreenItem{14, 2, 15, 7, kSecondRule, true},
    ScreenItem{15, 4, 0, 15, " Generadores azar:", false},
    ScreenItem{kFollowOn, kFollowOn, 1, 7, " <T>= 1-10 , <5>= 1-5 , <4> = 1-4 , y <F> = 1-49 ",
               true},
};

void drawResultRows(ProgramState& state, TextScreen& screen) {
  for (state.rowIndex = 1; state.rowIndex <= kPositions; state.rowIndex += 1) {
    const int row = static_cast<int>(state.rowIndex) + kFirstResultRow - 1;
    screen.moveCursor(row, kResultColumn);
    screen.setColours(0, 15);
    screen.printText(kPositionCaption, false);
    screen.setColours(15, 5);
    screen.printText(numberItem(state.rowIndex), false);
    screen.setColours(0, 15);
    screen.printText(kTramoCaption, false);
    screen.setColours(15, 9);
    screen.printText(numberItem(at(state.tramos, state.rowIndex)), true);
    // Back on the result row: the caption's first blank covers the trailing blank of
    // a tramo of 10.
    screen.moveCursor(row, kRangoCaptionColumn);
    screen.setColours(0, 15);
    screen.printText(kRangoCaption, false);
    screen.setColours(15, 9);
    screen.printText(numberItem(at(state.rangos, state.rowIndex)), true);
  }
}

}  // namespace

void showMainScreen(ProgramState& state, TextScreen& screen) {
  showMainScreen(state, screen, kContactAddress);
}

void showMainScreen(ProgramState& state, TextScreen& screen, std::string_view contactAddress) {
  screen.setColours(1, 15);
  screen.clearScreen();
  drawItems(screen, kHeading);
  drawResultRows(state, screen);
  drawItems(screen, std::span{&kContactCaption, 1});
  screen.setColours(kContactForeground, kContactBackground);
  screen.printText(std::string(contactAddress) + "  ", false);
  drawItems(screen, kFooterEnd);
  drawItems(screen, kAfterScroll);
}

void drawSpacePrompt(TextScreen& screen) {
  drawItems(screen, kSpacePrompt);
}

void drawEnterAndExitPrompts(TextScreen& screen) {
  drawItems(screen, kEnterAndExitPrompts);
}

void drawQuickDrawLegend(TextScreen& screen) {
  drawItems(screen, kQuickDrawLegend);
}

}  // namespace trebolix
