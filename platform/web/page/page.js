// The page around the game: the credit and the play history kept in the browser's IndexedDB, the seed from the
// address, the picture enlarged to fit, the browser's own meaning of the game's keys
// turned off, sound started at the first key, the end of the game told to the player, and the
// page kept for play without a network.
(function () {
  const savedFolder = "/pokorina";
  const canvas = document.getElementById("canvas");
  const message = document.getElementById("message");

  Module.canvas = canvas;

  // The module is on its way since the page began (pokorinaCompiledModule, index.html).
  Module.instantiateWasm = function (imports, receiveInstance) {
    pokorinaCompiledModule
      .then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          receiveInstance(instance, module);
        });
      })
      .catch(function (error) {
        say("ゲームを読み込めません (" + error + ")");
        console.error(error);
      });
    return {};
  };
  // The service worker keeps this build's files for a start without a network (sw.js).
  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch(function (error) {
      console.error("the page cannot be kept for play without a network: " + error);
    });
  }

  Module.pokorinaPlay = null;
  Module.firstFrameTime = null;
  Module.frames = 0;
  Module.savesInFlight = 0;

  // After each frame the game waits for the next refresh of the screen. With ?step in the
  // address (for the tests) it waits instead until Module.runToFrame(count) lets it run on to
  // frame count; Module.held then tells that it waits, having shown Module.frames frames. Keys
  // sent meanwhile are taken before the next tick, so the frames depend on the ticks alone, not
  // on when the keys came.
  const stepping = new URLSearchParams(window.location.search).has("step");
  let lastFrameAllowed = 0;
  let release = null;
  Module.held = false;
  Module.nextFrame = function () {
    if (showCounterBelow) {
      copyCounterBelow();
    }
    return new Promise(function (resolve) {
      if (!stepping) {
        requestAnimationFrame(resolve);
      } else if (Module.frames < lastFrameAllowed) {
        setTimeout(resolve, 0);
      } else {
        Module.held = true;
        release = resolve;
      }
    });
  };
  Module.runToFrame = function (count) {
    lastFrameAllowed = count;
    if (release !== null && Module.frames < lastFrameAllowed) {
      const resume = release;
      release = null;
      Module.held = false;
      resume();
    }
  };

  function say(text) {
    message.textContent = text;
  }

  // The picture (320 x 240, or 480 x 240 with the data counter beside it) at the largest scale
  // that fits its place (the window, less the touch controls when they are shown): a whole
  // factor where one of 2 or more fits, so that every pixel is an equal square; below that the
  // largest fraction, enlarged by nearest neighbour (the canvas's pixelated rendering), never
  // smoothed, and below 1 where it does not fit at 1, so that none of it is cut off.
  const stage = document.getElementById("stage");
  let pictureWidth = 320;
  let pictureHeight = 240;
  // The data counter (the picture's right part beyond 320) goes below the game instead where
  // that shows it larger: on a phone held upright, beside the game it would be too small to read.
  // Its copy there is taken after every frame, as the game may have drawn it anew.
  const counterBelow = document.getElementById("counter-below");
  const counterBelowContext = counterBelow.getContext("2d");
  let showCounterBelow = false;
  function scaleFor(width, height, place) {
    const largest = Math.min(place.width / width, place.height / height);
    return largest >= 2 ? Math.floor(largest) : largest;
  }
  function fitScale() {
    const place = stage.getBoundingClientRect();
    let scale = scaleFor(pictureWidth, pictureHeight, place);
    const below = pictureWidth > 320 ? scaleFor(320, pictureHeight * 2, place) : 0;
    showCounterBelow = below > scale;
    document.documentElement.classList.toggle("counter-below", showCounterBelow);
    if (showCounterBelow) {
      scale = below;
      copyCounterBelow();
    }
    document.documentElement.style.setProperty("--scale", String(scale));
  }
  function copyCounterBelow() {
    counterBelowContext.drawImage(canvas, 320, 0, 160, 240, 0, 0, 160, 240);
  }
  Module.fitScale = fitScale;
  // Whether the data counter is shown beside the picture, kept for the next start as the
  // desktop keeps it in its settings file.
  const counterShownKey = "pokorina-data-counter";
  function counterWasShown() {
    try {
      return localStorage.getItem(counterShownKey) === "shown";
    } catch (error) {
      return false;
    }
  }
  function keepCounterShown(shown) {
    try {
      localStorage.setItem(counterShownKey, shown ? "shown" : "hidden");
    } catch (error) {
      // a page without storage shows the counter as the game starts it: hidden
    }
  }
  // The game tells its size as its window opens, mostly the size the page has fitted already:
  // the page's style is then left as it is, as changing it would make the browser lay the page
  // out again before the first frame.
  Module.pictureSize = function (width, height) {
    keepCounterShown(width > 320);
    if (width === pictureWidth && height === pictureHeight) {
      return;
    }
    pictureWidth = width;
    pictureHeight = height;
    document.documentElement.style.setProperty("--picture-width", width + "px");
    document.documentElement.style.setProperty("--picture-height", height + "px");
    fitScale();
  };
  window.addEventListener("resize", fitScale);
  document.addEventListener("fullscreenchange", fitScale);
  fitScale();

  // Keys the game uses, which the browser would otherwise take for itself (help, find, reload,
  // scrolling, leaving a dialog); F8 with Alt switches full screen.
  const gameKeys = new Set(["F1", "F2", "F3", "F5", " ", "Spacebar", "ArrowUp", "ArrowDown",
                            "ArrowLeft", "ArrowRight", "Escape", "Enter"]);
  function isGameKey(event) {
    return gameKeys.has(event.key) || (event.key === "F8" && event.altKey);
  }
  let running = false;
  function suppressBrowserMeaning(event) {
    if (running && isGameKey(event)) {
      event.preventDefault();
    }
  }
  window.addEventListener("keydown", suppressBrowserMeaning, true);
  window.addEventListener("keyup", suppressBrowserMeaning, true);

  // Browsers keep sound silent until the player does something on the page: a key, a click,
  // or a touch once the finger is lifted (a touch counts only then).
  function startSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === "suspended") {
      context.resume();
    }
  }
  for (const type of ["keydown", "pointerdown", "pointerup"]) {
    window.addEventListener(type, startSound, true);
  }

  // Copies the folder of the coin file to IndexedDB; a save asked for while one runs is made
  // again when it ends, so the last state always arrives.
  let saving = false;
  let saveAgain = false;
  const saveWaiters = [];
  function saveToBrowser() {
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    Module.savesInFlight += 1;
    FS.syncfs(false, function (error) {
      saving = false;
      Module.savesInFlight -= 1;
      if (error) {
        say("コインをブラウザに保存できません (" + error + ")");
      }
      if (saveAgain) {
        saveAgain = false;
        saveToBrowser();
      } else {
        saveWaiters.splice(0).forEach((resolve) => resolve());
      }
    });
  }
  // Each commit of the play history is a save point too (History.db beside the coin file).
  Module.historyCommitted = saveToBrowser;
  function savedToBrowser() {
    return new Promise((resolve) => {
      saveWaiters.push(resolve);
      saveToBrowser();
    });
  }

  // Hiding or closing the page is the close box's equivalent: the game writes the credit as it
  // stands, and the coin file goes to IndexedDB in one request, sent before the handler
  // returns, as a closing page may give no time for a whole copy of the folder.
  function storeCoinFileNow() {
    const path = savedFolder + "/Coin.dat";
    const db = IDBFS.dbs[savedFolder];
    if (!db) {
      saveToBrowser();
      return;
    }
    IDBFS.loadLocalEntry(path, function (error, entry) {
      if (error) {
        say("コインをブラウザに保存できません (" + error + ")");
        return;
      }
      const transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
      transaction.objectStore(IDBFS.DB_STORE_NAME).put(entry, path);
      if (transaction.commit) {
        transaction.commit();
      }
    });
  }
  // The game's own saves wait, through fsync, for the folder's copy to IndexedDB; a save made
  // while the game itself waits cannot wait again, so its fsync finds no copy to wait for.
  function saveOnLeaving() {
    if (!running) {
      return;
    }
    const syncfs = IDBFS.syncfs;
    IDBFS.syncfs = null;
    let saved = 0;
    try {
      saved = Module._pokorina_save_credit();
    } finally {
      IDBFS.syncfs = syncfs;
    }
    if (saved === 1) {
      storeCoinFileNow();
    }
  }
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") {
      saveOnLeaving();
    }
  });
  window.addEventListener("pagehide", saveOnLeaving);

  // The entries the page's first script read from the database into the folder, as IDBFS's
  // own reading would store them (folders before their files); false when one cannot be
  // stored, for IDBFS to read the folder anew.
  function storeSavedEntries(paths, entries) {
    const folder = savedFolder + "/";
    const order = paths.map((path, at) => at)
      .filter((at) => paths[at] === savedFolder || String(paths[at]).startsWith(folder))
      .sort((a, b) => (paths[a] < paths[b] ? -1 : paths[a] > paths[b] ? 1 : 0));
    for (const at of order) {
      let failure = null;
      IDBFS.storeLocalEntry(paths[at], entries[at], (error) => {
        failure = error;
      });
      if (failure) {
        console.error("the saved " + paths[at] + " is read again: " + failure);
        return false;
      }
    }
    return true;
  }

  Module.preRun = (Module.preRun || []).concat([function () {
    const seed = new URLSearchParams(window.location.search).get("seed");
    // The game itself refuses a seed that is not a whole number, as on the desktop.
    if (seed !== null) {
      ENV.POKORINA_SEED = seed;
    }
    if (counterWasShown()) {
      ENV.POKORINA_DATA_COUNTER = "shown";
    }
    FS.mkdir(savedFolder);
    FS.mount(IDBFS, {}, savedFolder);
    FS.chdir(savedFolder);
    // The coin file is saved by writing a new file and renaming it over the old one: every
    // rename in the folder is a save point of the game.
    const rename = FS.rename;
    FS.rename = function (oldPath, newPath) {
      rename.call(FS, oldPath, newPath);
      saveToBrowser();
    };
    // Read once the module is there: storing a file in the folder uses the module's memory.
    addRunDependency("saved-coins");
    pokorinaSavedCoins.then(function (saved) {
      const database = saved === null ? null : saved.database;
      if (database !== null && database.name === savedFolder &&
          database.version === IDBFS.DB_VERSION &&
          database.objectStoreNames.contains(IDBFS.DB_STORE_NAME)) {
        IDBFS.dbs[savedFolder] = database;
        if (saved.entries !== null && storeSavedEntries(saved.paths, saved.entries)) {
          removeRunDependency("saved-coins");
          return;
        }
      } else if (database !== null) {
        database.close();
      }
      FS.syncfs(true, function (error) {
        if (error) {
          say("保存したコインを読めません (" + error + ")");
        }
        removeRunDependency("saved-coins");
      });
    });
  }]);

  // The error box the game draws: shown over the game, enlarged by the same whole factor, its
  // pointer handed to the game as the box's own; keys reach the game, which gives them to the box.
  const errorBackdrop = document.getElementById("error-backdrop");
  const errorPicture = document.getElementById("error-picture");
  Module.showErrorBox = function (caption, width, height) {
    document.getElementById("error-caption").textContent = caption;
    errorPicture.width = width;
    errorPicture.height = height;
    errorPicture.style.width = "calc(" + width + "px * var(--scale, 1))";
    errorPicture.style.height = "calc(" + height + "px * var(--scale, 1))";
    errorBackdrop.hidden = false;
  };
  Module.paintErrorBox = function (picture) {
    errorPicture.getContext("2d").putImageData(picture, 0, 0);
  };
  Module.hideErrorBox = function () {
    errorBackdrop.hidden = true;
    canvas.focus();
  };
  function errorBoxPointer(kind, event) {
    const bounds = errorPicture.getBoundingClientRect();
    const x = Math.floor((event.clientX - bounds.left) * errorPicture.width / bounds.width);
    const y = Math.floor((event.clientY - bounds.top) * errorPicture.height / bounds.height);
    Module._pokorina_error_box_pointer(kind, x, y);
  }
  errorPicture.addEventListener("pointermove", function (event) {
    errorBoxPointer(0, event);
  });
  errorPicture.addEventListener("pointerdown", function (event) {
    if (event.button === 0) {
      errorPicture.setPointerCapture(event.pointerId);
      errorBoxPointer(1, event);
    }
  });
  errorPicture.addEventListener("pointerup", function (event) {
    if (event.button === 0) {
      errorBoxPointer(2, event);
    }
  });
  document.getElementById("error-close").addEventListener("click", function () {
    Module._pokorina_error_box_pointer(3, 0, 0);
  });

  // The play history's file: handed to the player as it stands, and a file of the player's
  // put in its place; the game itself refuses a file that is not its own play history.
  const historyPath = savedFolder + "/History.db";
  document.getElementById("history-download").addEventListener("click", function () {
    canvas.focus();
    let bytes;
    try {
      bytes = FS.readFile(historyPath);
    } catch (error) {
      say("History.db はまだありません");
      return;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/vnd.sqlite3" }));
    link.download = "History.db";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  });
  const historyChosen = document.getElementById("history-file-chosen");
  historyChosen.addEventListener("change", function () {
    const file = historyChosen.files[0];
    historyChosen.value = "";
    canvas.focus();
    if (!file) {
      return;
    }
    file.arrayBuffer().then(function (contents) {
      if (!running) {
        return;
      }
      // Beside History.db (where the game looks for it), so that taking its place is a
      // rename within the folder.
      const candidate = historyPath + "-loaded";
      FS.writeFile(candidate, new Uint8Array(contents));
      const refusal = UTF8ToString(Module._pokorina_load_history());
      if (FS.analyzePath(candidate).exists) {
        FS.unlink(candidate);
      }
      say(refusal === "" ? "History.db を読み込みました"
        : "History.db を読み込めません (" + refusal + ")");
      Module.historyLoaded = refusal;
    });
  });

  Module.onRuntimeInitialized = function () {
    running = true;
    say("");
    canvas.focus();
  };

  Module.onGameEnded = function (coinsKept) {
    running = false;
    savedToBrowser().then(function () {
      document.getElementById("ended-text").textContent = coinsKept === null
        ? "ゲームを終了しました。コインを保存できませんでした。"
        : "ゲームを終了しました。コイン " + coinsKept + " 枚を保存しました。";
      canvas.style.display = "none";
      document.getElementById("ended").style.display = "flex";
      document.getElementById("play-again").focus();
      Module.gameEnded = { coinsKept: coinsKept };
    });
  };
  document.getElementById("play-again").addEventListener("click", function () {
    window.location.reload();
  });

  Module.printErr = function (text) {
    console.error(text);
  };
})();
