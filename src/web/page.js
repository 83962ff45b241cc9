// The page around the program (in the page's script, ahead of the program's runtime): the
// canvas and where it stands, the program's key entry, the browser's full screen, the
// draw the program publishes, loading, what the page says when the program cannot run,
// and the end. The program's side of each call is in page.cpp; the keys are caught from
// the page's first moment by the script at the top of index.html.
//
// document.body.dataset.program says what the program is doing: "loading" (the page
// alone), "starting" (this script runs; the program is on its way), "waiting" (the screen
// is shown and the program waits for a key), "busy", "ended", or "unavailable" (the page
// says why the program cannot run here).
"use strict";

Module.trebolixPage = (() => {
  const kRowHeight = 16;
  const canvas = document.getElementById("screen");
  const context = canvas.getContext ? canvas.getContext("2d", { alpha: false }) : null;
  const picture = context ? new ImageData(canvas.width, canvas.height) : null;
  let firstPainted = Infinity;  // the rows painted since the picture was last shown
  let lastPainted = 0;
  let taking = false;  // keys reach the program from its start to its end
  let wakeProgram = null;
  let shown = false;   // the program has shown its screen once
  let shownDraw = null;  // what the program's screen shows, as it last published it

  function say(state) {
    document.body.dataset.program = state;
  }

  function cannotRun(why) {
    taking = false;
    document.getElementById("status-text").textContent = why;
    say("unavailable");
  }

  if (!context) {
    cannotRun("Este navegador no deja a la página dibujar (no le da un lienzo, «canvas»), y " +
              "Trebolix muestra ahí su pantalla. Permita los lienzos en la configuración de " +
              "privacidad del navegador o abra la página en otro navegador.");
    Module.noInitialRun = true;
  } else if (typeof WebAssembly !== "object") {
    cannotRun("Este navegador no ejecuta WebAssembly, y Trebolix lo necesita. Actualice el " +
              "navegador o abra la página en otro.");
  }
  // The program's code comes in the page's last script (index.html), which hands it over
  // as a string of its bytes, each a character of code 0..255. It is compiled and started
  // there and then: the page is parsed to its end with the program waiting for its first
  // key. A page that ends without that script was cut short.
  let codeArrived = false;
  // The bytes of that string. A string of one-byte characters is what btoa encodes, and
  // the browser decodes base64 in native code: a loop here over every byte takes longer
  // than compiling the code. Browsers without Uint8Array.fromBase64 take the loop.
  function codeBytes(text) {
    if (Uint8Array.fromBase64) {
      return Uint8Array.fromBase64(btoa(text));
    }
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) {
      bytes[i] = text.charCodeAt(i);
    }
    return bytes;
  }
  Module.instantiateWasm = (imports, receiveInstance) => {
    window.trebolixProgramCode = (text) => {
      codeArrived = true;
      let instance;
      try {
        instance = new WebAssembly.Instance(new WebAssembly.Module(codeBytes(text)), imports);
      } catch (why) {
        Module.onAbort(why);
        return;
      }
      receiveInstance(instance);
    };
    return {};  // the instance comes with the code
  };
  // The program did not load or stopped short: the network went, most likely.
  Module.onAbort = () => {
    if (document.body.dataset.program !== "unavailable") {
      cannotRun("Trebolix no ha podido arrancar. Compruebe la conexión a Internet y vuelva " +
                "a cargar la página.");
    }
  };
  addEventListener("load", () => {
    if (!codeArrived) {
      Module.onAbort();
    }
  });

  // Calls into the program go straight to its exports: ccall would take the program's
  // suspended wait for one of its own and hand back a promise.
  function press(code, key, flags) {
    if (!taking) {
      return false;
    }
    const stack = stackSave();
    try {
      return Module._trebolix_key(allocateUTF8OnStack(code), allocateUTF8OnStack(key), flags) !== 0;
    } finally {
      stackRestore(stack);
    }
  }

  function setFullScreen(on) {
    const root = document.documentElement;
    if (on && !document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen().catch(() => {});  // refused: the page stays as it is
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    }
  }

  document.getElementById("full-screen").addEventListener("click", () => {
    setFullScreen(!document.fullscreenElement);
  });
  document.getElementById("start-again").addEventListener("click", () => location.reload());

  // The size of the part of the page the picture may take, in CSS pixels, as the browser
  // reports it after each layout that changes it: the program never makes the browser
  // lay the page out just to ask, but for its first picture, which may come before the
  // browser's first report and needs the page laid out anyway.
  const pictureArea = document.getElementById("picture-area");
  let areaSize = null;
  new ResizeObserver(([area]) => {
    areaSize = { width: area.contentRect.width, height: area.contentRect.height };
    if (taking) {
      Module._trebolix_resize();
    }
  }).observe(pictureArea);
  function area() {
    if (!areaSize) {
      const { width, height } = pictureArea.getBoundingClientRect();
      areaSize = { width, height };
    }
    return areaSize;
  }
  // A context the browser took away (to free memory, or on a GPU reset) comes back blank.
  canvas.addEventListener("contextrestored", () => {
    if (taking) {
      Module._trebolix_canvas_restored();
    }
  });

  // The program's first screen is up. Once the browser has drawn it and has time to
  // spare, the page names its app manifest, which makes it installable, keeps the site's
  // files for visits with no network, and loads the sheet's code (sheet.js). The first
  // screen needs none of them, and each takes the page's thread: a manifest named in the
  // page's head is fetched as the page ends, just when the browser is to show that screen.
  const whenIdle = window.requestIdleCallback
    ? (then) => requestIdleCallback(then, { timeout: 1000 })
    : (then) => setTimeout(then, 200);
  function firstShown() {
    shown = true;
    whenIdle(() => {
      const manifest = document.createElement("link");
      manifest.rel = "manifest";
      manifest.href = "manifest.webmanifest";
      document.head.append(manifest);
      if ("serviceWorker" in navigator) {
        navigator.serviceWorker.register("sw.js").catch(() => {});  // the page works without
      }
      Module.trebolixSheet.loadCode().catch(() => {});  // tried again when the sheet is used
    });
  }

  if (document.body.dataset.program !== "unavailable") {
    say("starting");
  }
  return {
    ready() {
      taking = true;
      window.trebolixKeys.start(press);
    },
    keyArrival() {
      return new Promise((resolve) => {
        wakeProgram = resolve;
        say("waiting");
        if (!shown) {
          firstShown();
        }
      });
    },
    wake() {
      if (wakeProgram) {
        const wake = wakeProgram;
        wakeProgram = null;
        say("busy");
        wake();
      }
    },
    setFullScreen,
    areaWidth: () => area().width,
    areaHeight: () => area().height,
    placePicture(left, top, width, height, smooth) {
      Object.assign(canvas.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`,
                                    height: `${height}px` });
      canvas.classList.toggle("smooth", smooth);
    },
    // Text row `row` (1..25) of the picture, 640 x 16 pixels, RGBA, into the picture the
    // page keeps; showPicture puts the rows painted since on the canvas, in one piece: each
    // putting costs the browser more than the copying here.
    paintRow(row, rgba) {
      picture.data.set(rgba, (row - 1) * kRowHeight * canvas.width * 4);
      firstPainted = Math.min(firstPainted, row);
      lastPainted = Math.max(lastPainted, row);
    },
    showPicture() {
      if (lastPainted > 0) {
        context.putImageData(picture, 0, 0, 0, (firstPainted - 1) * kRowHeight, canvas.width,
                             (lastPainted - firstPainted + 1) * kRowHeight);
        firstPainted = Infinity;
        lastPainted = 0;
      }
    },
    // What the program's screen shows (ShownDraw in front_end.hpp): kept as
    // Module.trebolixPage.shownDraw and told to the page as a "trebolix-draw" event.
    showDraw(screen, pairs, quickKey, quickHighest, quickNumber) {
      const draw = {
        screen: ["main", "help", "exitMessage"][screen],
        pairs: [],
        quick: quickKey ? { key: String.fromCharCode(quickKey), highest: quickHighest,
                            number: quickNumber } : null,
      };
      if (draw.screen === "main") {
        for (let i = 0; i < 12; i += 2) {
          const tramo = pairs[i];
          const rango = pairs[i + 1];
          draw.pairs.push({ tramo, rango, number: (tramo - 1) * 5 + rango });
        }
      }
      shownDraw = draw;
      document.dispatchEvent(new CustomEvent("trebolix-draw", { detail: draw }));
    },
    get shownDraw() {
      return shownDraw;
    },
    ended() {
      taking = false;
      setFullScreen(false);
      // The program's keys go with the picture; the sheet's stay (style.css).
      document.getElementById("page").hidden = true;
      document.getElementById("ended").hidden = false;
      say("ended");
      return new Promise(() => {});  // the program is never resumed
    },
  };
})();
