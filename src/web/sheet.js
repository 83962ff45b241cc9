// The printed sheet on the page (in the page's script, ahead of the program's runtime):
// "Anotar" copies the draw the main screen shows into the sheet's first free column;
// "Plantilla" shows the sheet, to print ("Imprimir"), to clear ("Borrar", after a
// question) and to have 8 or 14 columns. What the page prints is always the sheet.
//
// The browser keeps the sheet (localStorage) from one visit to the next. The store is
// read again for every action and may hold anything, so every bet read goes through the
// program's own rule (sheet_entry.cpp, BetSheet::keep) before it counts, and the sheet is
// drawn by the program's own writer (sheetSvg). Both are the sheet's code, a module of
// its own (sheet-code.js), which the page loads once the program's first screen is up:
// the first screen never waits for it. The sheet reads the draw the program publishes
// (Module.trebolixPage.shownDraw) and gives the program nothing back: its draws and its
// random source are the program's alone.
"use strict";

(() => {
  const kStoreName = "trebolix-plantilla";
  const kMostColumns = 14;       // the larger sheet: a store with more bets is damaged
  const kPairsPerBet = 6;
  // As sheet_entry.cpp numbers them.
  const kVerdicts = ["kept", "sheetFull", "pairNamesNoNumber", "numberTwice"];

  const dialog = document.getElementById("sheet");
  const paper = document.getElementById("sheet-paper");
  const columnChoice = document.getElementById("sheet-columns");
  const question = document.getElementById("clear-question");

  // The sheet's code, once it has come, and the promise of it while it comes. A load
  // that failed (the network went) is tried again the next time the sheet is used.
  let sheetCode = null;
  let sheetCodeComing = null;
  function loadSheetCode() {
    if (!sheetCodeComing) {
      const script = document.createElement("script");
      sheetCodeComing = new Promise((resolve, reject) => {
        script.onload = () => trebolixSheetCode().then(resolve, reject);
        script.onerror = reject;
        script.src = "sheet-code.js";
        document.head.append(script);
      }).then((code) => {
        sheetCode = code;
        return code;
      }, (why) => {
        script.remove();
        sheetCodeComing = null;
        throw why;
      });
    }
    return sheetCodeComing;
  }
  Module.trebolixSheet = { loadCode: loadSheetCode };

  // A short message in the live region the player sees: in the sheet while it is open,
  // beside the draw while the program runs, under the end's notice after it. New nodes,
  // so that the same message said again is announced again.
  function say(text) {
    const where = dialog.open ? "sheet-dialog-note"
        : document.body.dataset.program === "ended" ? "ended-sheet-note" : "sheet-note";
    for (const note of document.querySelectorAll(".sheet-note")) {
      note.replaceChildren(note.id === where ? document.createTextNode(text) : "");
    }
  }
  // A new draw: what was said of the last one no longer holds.
  document.addEventListener("trebolix-draw", () => say(""));

  // The store: {"columns": 8 or 14, "bets": [[[tramo, rango] x 6], ...]}. Where the
  // browser refuses to keep anything (storage disabled, full), the sheet lasts as long as
  // the page.
  // (Emscripten's JavaScript tools here know neither "?." nor "??".)
  let unkept = null;  // the sheet the browser last refused to keep, newer than its store
  function readStore() {
    let text = unkept;
    if (text === null) {
      try {
        text = localStorage.getItem(kStoreName);
      } catch {
        // storage refused, and nothing written since
      }
    }
    try {
      const stored = JSON.parse(text);
      return stored && typeof stored === "object" ? stored : {};
    } catch {
      return {};
    }
  }
  function writeStore(columns, bets) {
    unkept = JSON.stringify({
      columns,
      bets: bets.map((numbers) => Array.from({ length: kPairsPerBet },
                                             (_, i) => numbers.slice(2 * i, 2 * i + 2))),
    });
    try {
      localStorage.setItem(kStoreName, unkept);
      unkept = null;
      return true;
    } catch {
      return false;
    }
  }

  // A stored value as the program takes it: a 32-bit whole number, or 0, which names no
  // tramo or rango.
  const whole = (value) => (Number.isInteger(value) && Math.abs(value) <= 0x7fffffff ? value : 0);
  // A stored bet as twelve numbers (tramo, rango, ...); anything but six pairs names no
  // number, so that the program's rule refuses it.
  function betNumbers(stored) {
    const pairs = Array.isArray(stored) && stored.length === kPairsPerBet ? stored : [];
    return Array.from({ length: kPairsPerBet }, (_, i) => {
      const pair = Array.isArray(pairs[i]) && pairs[i].length === 2 ? pairs[i] : [0, 0];
      return [whole(pair[0]), whole(pair[1])];
    }).flat();
  }

  // The program's sheet of `columns` with `bets` (twelve numbers each) offered in order:
  // each bet's verdict, and the sheet as SVG (null if the program had no memory for it).
  function offer(columns, bets) {
    const code = sheetCode;
    const stack = code.stackSave();
    try {
      const pairs = code.stackAlloc(4 * (bets.length * 2 * kPairsPerBet + 1));
      code.HEAP32.set(bets.flat(), pairs >> 2);
      const verdicts = code.stackAlloc(4 * (bets.length + 1));
      const text = code._trebolix_sheet(columns, pairs, bets.length, verdicts);
      // The call may have grown the module's memory, which gives it a new HEAP32.
      const found = Array.from(
          code.HEAP32.subarray(verdicts >> 2, (verdicts >> 2) + bets.length),
          (verdict) => kVerdicts[verdict]);
      let svg = null;
      if (text) {
        svg = code.UTF8ToString(text);
        code._free(text);
      }
      return { verdicts: found, svg };
    } finally {
      code.stackRestore(stack);
    }
  }

  const columnsOf = (stored) => (stored.columns === kMostColumns ? kMostColumns : 8);

  // The sheet as stored, each bet through the program's rule, with `added` offered last:
  // the bets kept, the verdict on `added`, and the SVG of the sheet with it.
  function storedSheet(added = null) {
    const stored = readStore();
    const columns = columnsOf(stored);
    const offered = Array.isArray(stored.bets) ? stored.bets.slice(0, kMostColumns).map(betNumbers)
                                               : [];
    if (added) {
      offered.push(added);
    }
    const { verdicts, svg } = offer(columns, offered);
    const bets = offered.filter((_, i) => verdicts[i] === "kept");
    return { columns, bets, verdict: added ? verdicts.at(-1) : null, svg };
  }

  function showColumns(columns) {
    for (const choice of columnChoice.querySelectorAll("input")) {
      choice.checked = Number(choice.value) === columns;
    }
  }

  // Does `action` with the sheet's code: at once when it is there, or else once it has
  // come, saying meanwhile that it is on its way, and if it cannot come, why.
  function withSheetCode(action) {
    if (sheetCode) {
      action();
      return;
    }
    say("La plantilla aún se está cargando.");
    loadSheetCode().then(() => {
      say("");
      action();
    }, () => say("La plantilla no ha podido cargarse. Compruebe la conexión a Internet y " +
                 "vuelva a intentarlo."));
  }

  function drawSheet() {
    withSheetCode(() => {
      const sheet = storedSheet();
      showColumns(sheet.columns);
      // The program's SVG, with its title and description for screen readers.
      paper.innerHTML = sheet.svg || "";
    });
  }

  // Short: on a phone the message has the width of the draw's text.
  const kRefusals = {
    sheetFull: "La plantilla está llena.",
    numberTwice: "Un número sale dos veces: pulse Enter.",
    pairNamesNoNumber: "Esa apuesta no cabe en la plantilla.",
  };
  // Why there is no draw to copy, or null when the main screen shows one.
  function noDraw() {
    if (document.body.dataset.program === "ended") {
      return "El programa ha terminado: nada que anotar.";
    }
    const shown = Module.trebolixPage.shownDraw;
    switch (shown && shown.screen) {
      case "main":
        return null;
      case "help":
        return "En la ayuda no se anota: pulse V.";
      case "exitMessage":
        return "El programa está terminando.";
      default:
        return "Aún no hay números que anotar.";
    }
  }

  document.getElementById("note-bet").addEventListener("click", () => {
    const why = noDraw();
    if (why) {
      say(why);
      return;
    }
    // The draw shown when Anotar was pressed, even if the sheet's code comes later.
    const bet = Module.trebolixPage.shownDraw.pairs.flatMap(({ tramo, rango }) => [tramo, rango]);
    withSheetCode(() => {
      const sheet = storedSheet(bet);
      if (sheet.verdict !== "kept") {
        say(kRefusals[sheet.verdict]);
        return;
      }
      const kept = writeStore(sheet.columns, sheet.bets);
      say(`Anotada en la columna ${sheet.bets.length}.` +
          (kept ? "" : " Este navegador no la guarda para otra visita."));
    });
  });

  document.getElementById("show-sheet").addEventListener("click", () => {
    say("");
    dialog.showModal();
    drawSheet();
    // The sheet itself takes the focus: the keys scroll it, and Tab leads to its controls.
    dialog.focus();
  });
  // Closed, the sheet gives the keys back: the focus goes back where it was before the
  // sheet opened, or to the page itself when it was nowhere, never stays on a control of
  // the hidden sheet, which the next Enter or Space would press in place of the program's.
  function giveKeysBack() {
    if (dialog.contains(document.activeElement)) {
      document.activeElement.blur();
    }
  }
  document.getElementById("sheet-close").addEventListener("click", () => {
    dialog.close();
    giveKeysBack();
  });
  dialog.addEventListener("close", giveKeysBack);  // Escape closes it too
  document.getElementById("sheet-print").addEventListener("click", () => window.print());
  // The browser's print, however asked for, prints the sheet as it stands.
  addEventListener("beforeprint", drawSheet);

  columnChoice.addEventListener("change", (event) => {
    const columns = Number(event.target.value);
    // The choice shows the sheet as it is until the sheet's code has taken the new one.
    showColumns(columnsOf(readStore()));
    withSheetCode(() => {
      const sheet = storedSheet();
      if (sheet.bets.length > columns) {
        say(`Hay ${sheet.bets.length} apuestas anotadas: no caben en ${columns} columnas.`);
        return;
      }
      writeStore(columns, sheet.bets);
      drawSheet();
      say(`Plantilla de ${columns} apuestas.`);
    });
  });

  document.getElementById("sheet-clear").addEventListener("click", () => withSheetCode(() => {
    const count = storedSheet().bets.length;
    if (count === 0) {
      say("No hay apuestas que borrar.");
      return;
    }
    document.getElementById("clear-question-text").textContent =
        count === 1 ? "¿Borrar la apuesta anotada?" : `¿Borrar las ${count} apuestas anotadas?`;
    question.returnValue = "";
    question.showModal();
  }));
  question.addEventListener("close", () => {
    if (question.returnValue !== "clear") {
      return;
    }
    writeStore(storedSheet().columns, []);
    drawSheet();
    say("Plantilla borrada.");
  });
})();
