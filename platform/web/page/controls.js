// The touch controls: each sends the very key events a keyboard sends for its key (Alt held
// around F8), so the game cannot tell them from the keyboard; held, a control repeats its key
// as a held key does. They are shown on a touch screen, hidden while a keyboard or a gamepad
// is used, and shown again at the next touch.
(function () {
  // the desktop's usual key repetition: the first repeat after half a second, then 30 a second
  const repeatDelayMs = 500;
  const repeatIntervalMs = 33;
  const buttons = Array.from(document.querySelectorAll(".control[data-code]"));

  function sendKey(type, key, code, keyCode, altKey, repeat) {
    window.dispatchEvent(new KeyboardEvent(type, {
      key: key, code: code, keyCode: keyCode, which: keyCode, altKey: altKey, repeat: repeat,
      bubbles: true, cancelable: true,
    }));
  }
  function sendAlt(type) {
    sendKey(type, "Alt", "AltLeft", 18, type === "keydown", false);
  }
  function sendControlKey(button, type, repeat) {
    const data = button.dataset;
    sendKey(type, data.key, data.code, Number(data.keyCode), "alt" in data, repeat);
  }

  const held = new Map();  // button -> its repeat timer
  function press(button) {
    if (held.has(button)) {
      return;
    }
    button.classList.add("pressed");
    if ("alt" in button.dataset) {
      sendAlt("keydown");
    }
    sendControlKey(button, "keydown", false);
    held.set(button, setTimeout(function repeat() {
      sendControlKey(button, "keydown", true);
      held.set(button, setTimeout(repeat, repeatIntervalMs));
    }, repeatDelayMs));
  }
  function release(button) {
    if (!held.has(button)) {
      return;
    }
    clearTimeout(held.get(button));
    held.delete(button);
    button.classList.remove("pressed");
    sendControlKey(button, "keyup", false);
    if ("alt" in button.dataset) {
      sendAlt("keyup");
    }
  }
  for (const button of buttons) {
    button.addEventListener("pointerdown", function (event) {
      event.preventDefault();
      button.setPointerCapture(event.pointerId);
      press(button);
    });
    for (const end of ["pointerup", "pointercancel", "lostpointercapture"]) {
      button.addEventListener(end, function () {
        release(button);
      });
    }
    button.addEventListener("contextmenu", function (event) {
      event.preventDefault();
    });
  }

  function showControls(shown) {
    if (!shown) {
      buttons.forEach(release);
    }
    if (document.documentElement.classList.contains("touch") !== shown) {
      document.documentElement.classList.toggle("touch", shown);
      Module.fitScale();
    }
  }
  showControls(navigator.maxTouchPoints > 0);
  window.addEventListener("pointerdown", function (event) {
    if (event.pointerType === "touch") {
      showControls(true);
    }
  }, true);
  // the page's own key events (those of the controls) are not the player's keyboard
  window.addEventListener("keydown", function (event) {
    if (event.isTrusted) {
      showControls(false);
    }
  }, true);

  // While a gamepad is connected, a button or stick of it in use hides the controls. The page
  // watches the gamepads once the game has started its own (after its first frame: the
  // browser's gamepads start with a wait of their own).
  let watching = false;
  function padInUse(pad) {
    return pad !== null && (pad.buttons.some((button) => button.pressed) ||
                            pad.axes.some((axis) => Math.abs(axis) > 0.5));
  }
  function watchGamepads() {
    const pads = Array.from(navigator.getGamepads()).filter((pad) => pad !== null);
    if (pads.length === 0) {
      watching = false;
      return;
    }
    if (pads.some(padInUse)) {
      showControls(false);
    }
    requestAnimationFrame(watchGamepads);
  }
  function watchFromNowOn() {
    if (!watching) {
      watching = true;
      requestAnimationFrame(watchGamepads);
    }
  }
  Module.gamepadsStarted = function () {
    window.addEventListener("gamepadconnected", watchFromNowOn);
    // a pad the browser had shown before
    watchFromNowOn();
  };
})();
