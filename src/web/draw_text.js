// The draw as text beside the picture (in the page's script, ahead of the program's
// runtime): the six tramo and rango pairs the program shows and the number each names, the
// quick-draw number, and a word on the help and exit screens. Large for the eye, and in
// live regions that a screen reader announces: the pairs when a new draw is shown, the
// quick number when one is drawn.
//
// It takes what the program publishes (page.js, the "trebolix-draw" event), never the
// picture's cells.
"use strict";

(() => {
  const pairsList = document.getElementById("pairs");
  const quickLine = document.getElementById("quick");
  const note = document.getElementById("draw-note");

  // A word a screen reader says and the eye does not need: the columns have headings.
  function unseen(text) {
    const word = document.createElement("span");
    word.className = "unseen";
    word.textContent = text;
    return word;
  }

  function pairItem({ tramo, rango, number }) {
    const item = document.createElement("li");
    const value = (tag, n) => {
      const element = document.createElement(tag);
      element.textContent = String(n);
      return element;
    };
    // Read as "Tramo 3, rango 2: número 12".
    item.append(unseen("Tramo "), value("span", tramo), unseen(", rango "), value("span", rango),
                unseen(": número "), value("strong", number));
    return item;
  }

  const notes = {
    main: "",
    help: "Ayuda en pantalla: V vuelve a los números.",
    exitMessage: "Fin del programa: pulse una tecla para terminar.",
  };

  document.addEventListener("trebolix-draw", ({ detail: draw }) => {
    note.textContent = notes[draw.screen];
    if (draw.screen !== "main") {
      return;  // the last draw stays listed
    }
    if (draw.quick) {
      // Only the quick number is new: the pairs are not announced again.
      const { key, highest, number } = draw.quick;
      const result = document.createElement("strong");
      result.textContent = String(number);
      quickLine.replaceChildren(`Número rápido (${key}), del 1 al ${highest}: `, result);
      return;
    }
    // A new draw, or the same one shown again: new nodes, so that it is announced.
    pairsList.replaceChildren(...draw.pairs.map(pairItem));
    quickLine.replaceChildren();
  });
})();
