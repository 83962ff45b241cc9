#include "support/expected_screens.hpp"

#include <string>

namespace trebolix::test {
namespace {

std::string numberItem(int value) {
  return " " + std::to_string(value) + " ";
}

}  // namespace

ExpectedScreen expectedMainScreen(const Results& tramos, const Results& rangos,
                                  std::string_view contactAddress) {
  ExpectedScreen s(1, 15);
  s.put(2, 3, " PROGRAMA PARA GENERAR NUMEROS AL AZAR PARA EL LOTO.", 15, 4)
      .put(2, 55, " VERSION 6. 2-1-2026.", 15, 9)
      .put(3, 1, "  " + std::string(74, '=') + " ", 15, 7)
      .put(4, 5, " Programa: TREBOLIX.", 15, 5)
      .put(4, 39, " TRAMOS: ", 14, 7)
      .put(4, 65, " RANGOS: ", 14, 7);
  for (int position = 1; position <= 6; ++position) {
    const int row = position + 4;
    const int tramo = tramos[static_cast<size_t>(position - 1)];
    const int rango = rangos[static_cast<size_t>(position - 1)];
    s.put(row, 3, "  Para el numero:", 0, 15)
        .put(row, 20, numberItem(position), 15, 5)
        .put(row, 23, " el Tramo elegido es el: ", 0, 15)
        .put(row, 48, numberItem(tramo).substr(0, 3), 15, 9)
        .put(row, 51, " luego anota el Rango: ", 0, 15)
        .put(row, 74, numberItem(rango), 15, 9);
  }
  s.put(12, 3, "  Presiona la", 0, 7)
      .put(12, 16, " <Barra de Espacio>", 4, 7)
      .put(12, 35, " para generar nuevos numeros de 10 TRAMOS. ", 0, 15)
      .put(13, 3, "  Presiona", 0, 7)
      .put(13, 13, " <ENTER>", 4, 7)
      .put(13, 21, " para generar SOLO nuevos numeros de RANGOS. ", 0, 15)
      .put(14, 2, " " + std::string(74, '=') + " ", 15, 7)
      .put(15, 4, " Generadores azar:", 0, 15)
      .put(15, 22, " <T>= 1-10 , <5>= 1-5 , <4> = 1-4 , y <F> = 1-49 ", 1, 7)
      .put(18, 4, " !! PRESIONA <S>", 4, 7)
      .put(18, 20, " PARA SALIR DEL PROGRAMA !!  O:", 0, 15)
      .put(18, 51, " <ALT> <F4>", 4, 7)
      .put(18, 62, " PARA LO MISMO.", 1, 7)
      .put(19, 4, " Presiona", 15, 7)
      .put(19, 13, " <A>", 14, 7)
      .put(19, 17, " para ver ayuda sobre el uso de este programa.", 15, 7)
      .put(21, 4, " Tu eliges La Secuencia de tus numeros favoritos!!", 1, 7)
      .put(23, 4, " Correo de contacto: ", 0, 15)
      .put(23, 25, (std::string(contactAddress) + "  ").substr(0, 25), 1, 7)
      .put(23, 50, " Programa hecho en: ", 15, 7)
      .put(23, 70, "VELTRA.-CL", 5, 7)
      .blank(24, 1, 80, 5, 7);
  return s;
}

ExpectedScreen expectedHelpScreen() {
  ExpectedScreen s(1, 7);
  s.put(1, 5, " INFORMACION DE AYUDA PARA USAR ESTE PROGRAMA GENERADOR DE NUMEROS AZAR.", 1, 7)
      .put(2, 7, " PARA JUGAR AL BONOLOTO. CON EL PROGRAMA TREBOLIX. 6-1-2026.", 1, 7)
      .put(4, 2, "1. Este programa se utiliza junto con la Hoja impresa que se llama: ", 0, 15)
      .put(5, 1, "    <PLANTILLA CON 8 APUESTAS BONOLOTO o 14 apuestas>,", 4, 7)
      .put(5, 55, " Ojo se debe imprimir. ", 0, 7)
      .put(6, 1, "    Es una planilla Excel, y se debe usar una hoja de tamano: oficio o legal.", 0,
           7)
      .put(8, 2, "2. Primero se eligen con el programa los 6 TRAMOS del maximo de 10 que hay.", 0,
           15)
      .put(9, 1, "    Luego se va presionanado la <Barra de Espacio> para elegir los", 0, 15)
      .put(10, 1, "    6 numeros de TRAMOS deseados. Una vez elegidos estos 6 numeros. Se ", 0, 15)
      .put(11, 1, "    eligen los 6 numeros de RANGOS presionando solo <ENTER>. Ojo si salen ", 0,
           15)
      .put(12, 1, "    TRAMOS repetidos, se debe presionar <ENTER> para ver que no haya 2 o", 0, 15)
      .put(13, 1, "    mas TRAMOS con numeros de RANGOS iguales porque no se diferencian. ", 0, 15)
      .put(14, 1, "    Y ahora !NO! se debe presionar la <Barra de Espacio>, porque se ", 4, 7)
      .put(15, 1, "    cambian... !!Todos los numeros!! de TRAMOS y RANGOS nuevamente!! ", 4, 7)
      .put(16, 1, "    Una vez elegidos los 6 numeros de T y R, se deben anotar en la hoja ", 0, 7)
      .put(17, 1, "    impresa. Para ello se debe elegir la primera Columna desocupada. ", 0, 7)
      .put(18, 1, "    Finalmente se anotan los 6 numeros de TRAMOS y su correspondientes", 0, 7)
      .put(19, 1, "    6 numeros de RANGOS que estan en la columna vertical de la plantilla. ", 0,
           7)
      .put(20, 1, "    Luego se hace un circulo en los 6 numeros elegidos para dicha apuesta, ", 0,
           7)
      .put(21, 1, "    en la hoja de papel, desde arriba hacia abajo en una misma Columna.", 0, 7)
      .put(22, 40, " Programa creado en ", 15, 7)
      .put(22, 60, "VELTRA - CL", 5, 7)
      .put(23, 7, " Presiona la", 0, 7)
      .put(23, 19, " <V> ", 14, 7)
      .put(23, 24, "para volver al programa Loto. ", 0, 15);
  return s;
}

void putQuickDrawLine(ExpectedScreen& screen, char key, int result) {
  const std::string number = numberItem(result);
  switch (key) {
    case 'T':
      screen.put(16, 4, " Anota el numero de", 0, 15)
          .put(16, 23, " TRAMO", 1, 7)
          .put(16, 29, " a elegir :", 0, 15)
          .put(16, 40, number + std::string(6, ' '), 4, 15);
      break;
    case 'F':
      screen.put(16, 4, " Anota ", 0, 15)
          .put(16, 11, "TU NUMERO FAVORITO", 1, 7)
          .put(16, 29, " elegido, es:", 0, 15)
          .put(16, 42, number + std::string(3, ' '), 4, 15);
      break;
    default:  // 4, 5 and 8
      screen.put(16, 4, " Anota los", 0, 15)
          .put(16, 14, key == '5' ? " 6 TRAMOS" : " 6 RANGOS", 1, 7)
          .put(16, 23, " a elegir :", 0, 15)
          .put(16, 34, number + std::string(9, ' '), 4, 15);
  }
}

void putExitMessage(ExpectedScreen& screen) {
  screen.put(20, 4, " !! Presiona cualquier tecla para salir !! ", 14, 7);
}

void putEndPrompt(ExpectedScreen& screen) {
  screen.blank(25, 1, 80, 14, 7).putText(25, 1, "Press any key to continue");
}

}  // namespace trebolix::test
