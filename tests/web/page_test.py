#!/usr/bin/python3
"""The web page in a real browser: Debian's Chromium, headless, driven through its DevTools
protocol with real key events.

Usage: page_test.py PAGE_DIR RENDER_FRAME SIMULATOR

PAGE_DIR is the built page (build/web); RENDER_FRAME is pokorina_render_frame of the desktop
build, which renders the frame the game must show for a seed and a coin file
(pokorina_render_frames beside it renders the frames after keys pressed between them);
SIMULATOR is the desktop build's pokorina-sim.

A first start without a coin file shows the game's own error box, pixel for pixel as the
desktop draws it (pokorina_render_error_box, beside RENDER_FRAME), until Enter closes it, and
plays with 50 coins; Esc ends the game with a tenth less and the page says so. The first frame
is drawn before the sound output (at the rate of the game's sounds) and the play history open.
From a coin file of 300 coins and the same seed, a page held after each frame (?step) shows,
frame for frame, what the desktop shows with the same keys pressed between the same frames:
coins bet, a game spun until its reels stop and it pays, the reels' back changed, the menu. Then the first
frame equals the desktop's pixel for pixel; Alt+F8 switches the browser's full screen both
ways; coins are bet and a game spun with real keys, its sounds reaching the browser's audio
output; F5 saves without reloading the page; the menu and the password screen; Esc; and a reload starts
with the credit kept. Leaving the page by a reload or by closing its tab saves the credit as the
close box does, and so does hiding it behind another tab, into IndexedDB at once. On a screen
faster than 60 Hz (Chromium without its frame-rate limit) the game keeps 60 ticks a second. On a phone
(touch, 390 x 844 upright and 844 x 390 lying), taps on the touch controls play as the desktop's
keys do, frame for frame, beside a picture as large as fits, the first tap starting the sound. A gamepad plugged in while the
game runs (a scripted navigator.getGamepads) plays through SDL's game controller. The play
history goes into the browser's storage as each game ends and goes on after a reload; the
History.db downloaded passes sqlite3's integrity check and pokorina-sim estimate reads it; a
desktop's History.db loaded goes on on the page, a simulated one is refused. F2 shows the data
counter beside the picture, its estimate made in the page the same as pokorina-sim estimate's
of the downloaded History.db, and after a reload it is shown again from the start. Prints the
first-frame time, the frame rate, the browser's CPU use and the fast screen's rates.
"""
import base64
import fractions
import functools
import http.server
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

GS_PLAY, GS_MENU, GS_PASSWORD = 2, 3, 4
PH_IDLE = 0
SEED = 1234
# 300 coins, Setting 4, Mode 5, and the check value of these three.
COIN_FILE_300 = "300\r\n4\r\n5\r\n4663\r\n"

KEYS = {  # DOM key, DOM code, Windows virtual-key code
    "Space": (" ", "Space", 32),
    "Enter": ("Enter", "Enter", 13),
    "Escape": ("Escape", "Escape", 27),
    "Up": ("ArrowUp", "ArrowUp", 38),
    "Down": ("ArrowDown", "ArrowDown", 40),
    "F1": ("F1", "F1", 112),
    "F2": ("F2", "F2", 113),
    "F3": ("F3", "F3", 114),
    "F5": ("F5", "F5", 116),
}


class Failure(Exception):
    pass


def wait_for(what, check, limit=60.0):
    """Polls check until it returns a true value; fails after limit seconds."""
    deadline = time.monotonic() + limit
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"waited {limit:.0f} s in vain for {what}")
        time.sleep(0.05)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def serve(directory):
    handler = functools.partial(QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# Chromium refuses to start its sandbox as root (as CI runs); any other user keeps it.
SANDBOX_FLAGS = ("--no-sandbox",) if hasattr(os, "geteuid") and os.geteuid() == 0 else ()


class Browser:
    """Headless Chromium with a new empty profile, and one page driven over DevTools."""

    def __init__(self, profile, flags=()):
        self.process = subprocess.Popen(
            ["chromium", "--headless", *SANDBOX_FLAGS, "--disable-gpu", "--disable-quic",
             "--no-first-run", "--disable-background-networking", "--remote-allow-origins=*",
             "--disable-component-update", "--disable-sync", "--window-size=1280,1024",
             f"--user-data-dir={profile}", "--remote-debugging-port=0", *flags, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, start_new_session=True,
            # what Chromium keeps beside the profile (crash report settings, dconf) stays there too
            env=dict(os.environ, HOME=profile, XDG_CONFIG_HOME=os.path.join(profile, "config"),
                     XDG_CACHE_HOME=os.path.join(profile, "cache")))
        port = None
        for line in self.process.stderr:
            if "DevTools listening on ws://" in line:
                port = int(line.split("ws://127.0.0.1:")[1].split("/")[0])
                break
        if port is None:
            raise Failure("Chromium did not start its DevTools server")
        threading.Thread(target=self.process.stderr.read, daemon=True).start()
        self.port = port
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        self._attach(next(target for target in targets if target["type"] == "page"))

    def _attach(self, target):
        self.target_id = target["id"]
        self.socket = websocket.create_connection(target["webSocketDebuggerUrl"], timeout=120)
        self.next_id = 0
        self.dialogs = []
        self.call("Page.enable")
        self.call("Runtime.enable")

    def close_tab_and_open_another(self):
        """Closes the page's tab as a player would (its pagehide handlers run) and goes on in a
        new tab of the same browser and profile."""
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/new?about:blank",
                                         method="PUT")
        new_tab = json.load(urllib.request.urlopen(request))
        closed = self.target_id
        self.call("Page.close")
        self.socket.close()
        wait_for("the tab to close", lambda: all(
            target["id"] != closed for target in json.load(
                urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list"))))
        self._attach(new_tab)

    def show_another_tab(self):
        """Opens a new tab in front of the page's, as a player going elsewhere does; the page
        stays attached, hidden behind it."""
        other = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.call("Target.activateTarget", {"targetId": other})
        return other

    def show_the_page_again(self, other):
        """Closes the tab that show_another_tab opened, which brings the page's to the front."""
        self.call("Target.closeTarget", {"targetId": other})
        self.call("Target.activateTarget", {"targetId": self.target_id})

    def close(self):
        """Ends Chromium with all the processes it started (its own process group)."""
        self.socket.close()
        os.killpg(self.process.pid, signal.SIGTERM)
        self.process.wait(timeout=30)

    def _handle_event(self, message):
        if message.get("method") == "Page.javascriptDialogOpening":
            self.dialogs.append(message["params"]["message"])
            self._send("Page.handleJavaScriptDialog", {"accept": True})

    def _send(self, method, params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        return self.next_id

    def call(self, method, params=None):
        sent = self._send(method, params or {})
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == sent:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message.get("result", {})
            self._handle_event(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def pump_events(self):
        """Handles the events that came in (dialogs) while nothing was asked."""
        self.evaluate("0")

    def open(self, url):
        self.call("Page.navigate", {"url": url})

    def key(self, name, modifiers=0):
        key, code, virtual = KEYS[name]
        event = {"key": key, "code": code, "windowsVirtualKeyCode": virtual,
                 "nativeVirtualKeyCode": virtual, "modifiers": modifiers}
        if key == " ":
            event["text"] = " "
        self.call("Input.dispatchKeyEvent", dict(event, type="keyDown"))
        self.call("Input.dispatchKeyEvent", dict(event, type="keyUp"))

    def alt_f8(self):
        """Alt held down, F8 pressed, Alt let go, as a player does it (SDL knows Alt from its own
        key, not from the flag on F8)."""
        alt = {"key": "Alt", "code": "AltLeft", "windowsVirtualKeyCode": 18,
               "nativeVirtualKeyCode": 18}
        f8 = {"key": "F8", "code": "F8", "windowsVirtualKeyCode": 119,
              "nativeVirtualKeyCode": 119, "modifiers": 1}
        self.call("Input.dispatchKeyEvent", dict(alt, type="rawKeyDown", modifiers=1))
        self.call("Input.dispatchKeyEvent", dict(f8, type="rawKeyDown"))
        self.call("Input.dispatchKeyEvent", dict(f8, type="keyUp"))
        self.call("Input.dispatchKeyEvent", dict(alt, type="keyUp", modifiers=0))

    def play(self):
        return self.evaluate("(window.Module || {}).pokorinaPlay")

    def canvas_rgb(self):
        rgba = base64.b64decode(self.evaluate(
            "(() => { const d = document.getElementById('canvas').getContext('2d')"
            ".getImageData(0, 0, 320, 240).data; let s = '';"
            " for (let i = 0; i < d.length; i += 8192)"
            "   s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));"
            " return btoa(s); })()"))
        return bytes(b for i, b in enumerate(rgba) if i % 4 != 3)

    def saved_coin_file(self):
        return self.evaluate("Module.FS.readFile('/pokorina/Coin.dat', {encoding: 'utf8'})")


def wait_for_play(browser, what, condition, limit=60.0):
    def check():
        browser.pump_events()
        play = browser.play()
        return play if play and condition(play) else None
    return wait_for(what, check, limit)


def saved_coins(browser):
    return int(browser.saved_coin_file().split("\r\n")[0])


def coins_in_browser_storage(browser):
    """The credit of the Coin.dat that the page's IndexedDB holds (not the page's copy of it in
    memory), or None when it holds none."""
    text = browser.evaluate(
        "new Promise((resolve, reject) => { const opening = indexedDB.open('/pokorina');"
        " opening.onerror = () => reject(opening.error);"
        " opening.onsuccess = () => { const db = opening.result;"
        "  const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA')"
        "   .get('/pokorina/Coin.dat');"
        "  get.onerror = () => reject(get.error);"
        "  get.onsuccess = () => { db.close(); resolve(get.result"
        "   ? new TextDecoder().decode(get.result.contents) : null); }; }; })")
    return None if text is None else int(text.split("\r\n")[0])


def render_frame(render_tool, coin_file_text, work):
    coin_file = os.path.join(work, "start.dat")
    with open(coin_file, "w", newline="") as out:
        out.write(coin_file_text)
    frame = os.path.join(work, "frame.ppm")
    subprocess.run([render_tool, str(SEED), coin_file, frame], check=True)
    with open(frame, "rb") as ppm:
        data = ppm.read()
    header = b"P6\n320 240\n255\n"
    if not data.startswith(header):
        raise Failure("pokorina_render_frame wrote no 320 x 240 picture")
    return data[len(header):]


def render_frames(render_tool, coin_file_text, steps, work):
    """The desktop's frames for the steps (FRAME or FRAME:KEY+KEY...), by frame."""
    coin_file = os.path.join(work, "start.dat")
    with open(coin_file, "w", newline="") as out:
        out.write(coin_file_text)
    frames_dir = os.path.join(work, "frames")
    os.makedirs(frames_dir, exist_ok=True)
    tool = os.path.join(os.path.dirname(render_tool), "pokorina_render_frames")
    subprocess.run([tool, str(SEED), coin_file, frames_dir] + steps, check=True)
    header = b"P6\n320 240\n255\n"
    frames = {}
    for step in steps:
        frame = int(step.split(":")[0])
        with open(os.path.join(frames_dir, f"{frame}.ppm"), "rb") as ppm:
            data = ppm.read()
        if not data.startswith(header):
            raise Failure(f"pokorina_render_frames wrote no 320 x 240 picture for frame {frame}")
        frames[frame] = data[len(header):]
    return frames


def differing_pixels(a, b):
    return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])


def chromium_cpu_seconds(browser):
    """User and system time of Chromium and all its child processes so far."""
    ticks = 0
    pids = {browser.process.pid}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            pids_seen = (int(entry), int(fields[1]))
            if pids_seen[1] in pids or pids_seen[0] in pids:
                pids.add(pids_seen[0])
                ticks += int(fields[11]) + int(fields[12])
    return ticks / os.sysconf("SC_CLK_TCK")


def error_box_shown(browser):
    """The error box's caption and client area (RGB) when the page shows it, else None."""
    shown = browser.evaluate(
        "(() => { const backdrop = document.getElementById('error-backdrop');"
        " if (!backdrop || backdrop.hidden) return null;"
        " const c = document.getElementById('error-picture');"
        " const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
        " let s = ''; for (let i = 0; i < d.length; i += 8192)"
        "   s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));"
        " return {caption: document.getElementById('error-caption').textContent,"
        "         width: c.width, height: c.height, rgba: btoa(s)}; })()")
    if not shown:
        return None
    rgba = base64.b64decode(shown["rgba"])
    return shown["caption"], shown["width"], shown["height"], bytes(
        b for i, b in enumerate(rgba) if i % 4 != 3)


def render_error_box(render_tool, caption, message, work):
    """The box the desktop draws, from pokorina_render_error_box beside pokorina_render_frame."""
    tool = os.path.join(os.path.dirname(render_tool), "pokorina_render_error_box")
    picture = os.path.join(work, "box.ppm")
    subprocess.run([tool, caption, message, picture], check=True)
    with open(picture, "rb") as ppm:
        magic, size, _, pixels = ppm.read().split(b"\n", 3)
    width, height = (int(n) for n in size.split())
    return width, height, pixels


def first_start_without_coin_file(browser, address, render_tool, work):
    """No coin file: the game's own error box, drawn as on the desktop, until Enter closes it;
    then 50 coins; Esc keeps 45 and the page says so."""
    browser.open(address)
    caption, width, height, box = wait_for("the error box", lambda: error_box_shown(browser))
    expected_width, expected_height, expected = render_error_box(
        render_tool, "ポコリナ", "ファイルが見つかりません.", work)
    if caption != "ポコリナ" or (width, height) != (expected_width, expected_height):
        raise Failure(f"the error box is {caption!r}, {width} x {height}, not 'ポコリナ', "
                      f"{expected_width} x {expected_height}")
    if box != expected:
        raise Failure(f"the error box differs from the desktop's in "
                      f"{differing_pixels(box, expected)} pixels")
    if browser.dialogs:
        raise Failure(f"the browser showed its own dialog: {browser.dialogs}")
    if browser.play() is not None:
        raise Failure("the game went on while the error box was up")
    browser.key("Enter")
    wait_for("the error box to close", lambda: error_box_shown(browser) is None)
    wait_for_play(browser, "the play screen", lambda play: play["gameState"] == GS_PLAY)
    if browser.play()["coins"] != 50:
        raise Failure(f"a first start plays with {browser.play()['coins']} coins, not 50")
    browser.key("Escape")
    ended = wait_for("the end of the game", lambda: browser.evaluate("(window.Module || {}).gameEnded"))
    if ended["coinsKept"] != 45:
        raise Failure(f"Esc with 50 coins kept {ended['coinsKept']}, not 45")
    text = browser.evaluate("document.getElementById('ended-text').textContent")
    if "45" not in text:
        raise Failure(f"the page does not tell the coins kept: {text!r}")


# Notes, from before the page's own scripts, when the game's picture is first put on its canvas,
# when the browser next draws the page (its next animation frame), when an audio context is made
# and at which rate, and when the play history's file is first opened for reading and writing
# (as SQLite opens it; the page's copy from IndexedDB only writes it).
START_WATCH = """(() => {
  const seen = window.startSeen = {};
  window.Module = { preRun: [function () {
    const open = Module.FS.open;
    Module.FS.open = function (path, flags, ...rest) {
      if (String(path).endsWith("History.db") && typeof flags === "number" &&
          (flags & 3) === 2 && seen.historyOpened === undefined) {
        seen.historyOpened = performance.now();
      }
      return open.call(this, path, flags, ...rest);
    };
  }] };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (this.canvas.id === "canvas" && seen.picturePut === undefined) {
      seen.picturePut = performance.now();
      requestAnimationFrame(() => { seen.pageDrawn = performance.now(); });
    }
    return put.apply(this, args);
  };
  const Context = window.AudioContext;
  window.AudioContext = class extends Context {
    constructor(...args) {
      super(...args);
      if (seen.soundOpened === undefined) {
        seen.soundOpened = performance.now();
        seen.soundRate = this.sampleRate;
      }
    }
  };
  // the browser's gamepads, first asked for by a listener or a look at them
  const gamepadsAsked = () => {
    if (seen.gamepadsAsked === undefined) {
      seen.gamepadsAsked = performance.now();
    }
  };
  const listen = window.addEventListener;
  window.addEventListener = function (type, ...rest) {
    if (String(type).startsWith("gamepad")) {
      gamepadsAsked();
    }
    return listen.call(this, type, ...rest);
  };
  const getGamepads = navigator.getGamepads;
  navigator.getGamepads = function (...args) {
    gamepadsAsked();
    return getGamepads.apply(this, args);
  };
})();"""


def first_frame_before_the_sound(browser, address):
    """The first frame reaches the screen before the sound output, the play history and the
    gamepads open, which the first frame does not need (the browser's gamepads start with a wait
    of about 2 ms); the output runs at the rate of the game's sounds, 22050 Hz, so none of them
    is resampled before the first can play."""
    store_coin_file(browser, COIN_FILE_300)
    watch = browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": START_WATCH})
    try:
        browser.open(address)
        seen = wait_for("the sound output to open", lambda: browser.evaluate(
            "window.startSeen && startSeen.soundOpened !== undefined &&"
            " startSeen.pageDrawn !== undefined && startSeen.historyOpened !== undefined &&"
            " startSeen.gamepadsAsked !== undefined && startSeen"))
    finally:
        browser.call("Page.removeScriptToEvaluateOnNewDocument",
                     {"identifier": watch["identifier"]})
    if seen.get("picturePut") is None or seen["soundOpened"] < seen["pageDrawn"]:
        raise Failure(f"the sound output opened before the first frame was drawn: {seen}")
    if seen["historyOpened"] < seen["pageDrawn"]:
        raise Failure(f"the play history opened before the first frame was drawn: {seen}")
    if seen["gamepadsAsked"] < seen["pageDrawn"]:
        raise Failure(f"the gamepads were asked for before the first frame was drawn: {seen}")
    if seen["soundRate"] != 22050:
        raise Failure(f"the sound output runs at {seen['soundRate']} Hz, not 22050")
    wait_for_play(browser, "the play screen", lambda play: play["gameState"] == GS_PLAY)
    browser.key("Escape")
    wait_for("the end of the game", lambda: browser.evaluate("(window.Module || {}).gameEnded"))


def store_coin_file(browser, text):
    """Puts a coin file into the page's storage while no game runs there."""
    browser.evaluate(f"Module.FS.writeFile('/pokorina/Coin.dat', {json.dumps(text)});"
                     "new Promise(done => Module.FS.syncfs(false, done))")


# Keys pressed after the frame they follow: three coins bet, the lever, a game played out to its
# payout with the reels' back changed on the way, then the menu opened and its cursor moved.
# The frames compared: the first, around the bets and the lever, while the reels spin and as
# each of the three stops, the payout and the idle machine after it, and in the menu.
FRAME_STEPS = ["1", "5:Space+Space", "6:Space", "8:Enter", "9", "30", "49", "50", "57", "58",
               "80:F3", "95", "96", "180", "248", "249", "250", "253", "260:F1", "261", "275:Down",
               "276", "290"]


def frame_for_frame_after_keys(browser, address, render_tool, work):
    """A page held after each frame shows every compared frame as the desktop renders it for
    the same seed, coin file and keys; then Esc ends its game with the coins the game left."""
    expected = render_frames(render_tool, COIN_FILE_300, FRAME_STEPS, work)
    store_coin_file(browser, COIN_FILE_300)
    browser.open(address + "&step")
    for step in FRAME_STEPS:
        frame, _, keys = step.partition(":")
        frame = int(frame)
        wait_for(f"frame {frame}", lambda: browser.evaluate(
            f"window.Module !== undefined && (Module.runToFrame({frame}),"
            f" Module.held === true && Module.frames === {frame})"))
        shown = browser.canvas_rgb()
        if shown != expected[frame]:
            raise Failure(f"frame {frame} differs from the desktop's in "
                          f"{differing_pixels(shown, expected[frame])} pixels")
        for key in filter(None, keys.split("+")):
            browser.key(key)
    browser.key("Escape")
    browser.evaluate("Module.runToFrame(Module.frames + 1)")
    ended = wait_for("the end of the game", lambda: browser.evaluate(
        "(window.Module || {}).gameEnded"))
    if ended["coinsKept"] != 269:
        raise Failure(f"Esc with 299 coins kept {ended['coinsKept']}, not 269")


def session_from_300_coins(browser, address, render_tool, work):
    store_coin_file(browser, COIN_FILE_300)
    browser.open(address)
    expected = render_frame(render_tool, COIN_FILE_300, work)

    def first_frame_shown():
        browser.pump_events()
        return browser.evaluate("(window.Module || {}).frames") and differing_pixels(
            browser.canvas_rgb(), expected) == 0
    try:
        wait_for("the first frame", first_frame_shown)
    except Failure:
        raise Failure("the first frame differs from the desktop's in "
                      f"{differing_pixels(browser.canvas_rgb(), expected)} pixels")
    first_frame_ms = browser.evaluate("Module.firstFrameTime")

    frames_before = browser.evaluate("(window.Module || {}).frames")
    cpu_before = chromium_cpu_seconds(browser)
    started = time.monotonic()
    time.sleep(3)
    frames = browser.evaluate("(window.Module || {}).frames") - frames_before
    elapsed = time.monotonic() - started
    cpu = chromium_cpu_seconds(browser) - cpu_before

    # Alt+F8 switches the browser's full screen of the page, both ways.
    for cover in (True, False):
        browser.alt_f8()
        wait_for(f"the page {'in' if cover else 'out of'} full screen", lambda: browser.evaluate(
            "document.fullscreenElement !== null") == cover)

    # F5 is the game's (it saves the credit), never the browser's reload.
    browser.evaluate("window.stillThePage = true; window.f5Prevented = null;"
                     "window.addEventListener('keydown', e => { if (e.key === 'F5')"
                     " window.f5Prevented = e.defaultPrevented; });")
    # What the page's mixer hands the browser's audio output, the loudest sample of any channel.
    browser.evaluate("(() => { const node = Module.SDL2.audio.scriptProcessorNode;"
                     " const mix = node.onaudioprocess; window.loudestSample = 0;"
                     " node.onaudioprocess = e => { mix(e);"
                     " for (let c = 0; c < e.outputBuffer.numberOfChannels; ++c)"
                     " for (const v of e.outputBuffer.getChannelData(c))"
                     " window.loudestSample = Math.max(window.loudestSample, Math.abs(v)); }; })()")
    for _ in range(3):
        browser.key("Space")
    wait_for_play(browser, "three coins bet", lambda play: play["coins"] == 297)
    browser.key("F5")
    wait_for("the save of F5", lambda: saved_coins(browser) == 297)
    if browser.evaluate("window.stillThePage") is not True:
        raise Failure("F5 reloaded the page")
    if browser.evaluate("window.f5Prevented") is not True:
        raise Failure("the page left F5 to the browser")

    browser.key("Enter")
    wait_for_play(browser, "the spin", lambda play: play["phase"] != PH_IDLE)
    after_game = wait_for_play(browser, "the end of the spin and its payout",
                               lambda play: play["phase"] == PH_IDLE)["coins"]
    if after_game < 297:
        raise Failure(f"a game of three coins left {after_game} coins")
    wait_for("the game's sounds in the browser's audio output",
             lambda: browser.evaluate("window.loudestSample") > 0.05)

    browser.key("F1")
    wait_for_play(browser, "the menu", lambda play: play["gameState"] == GS_MENU)
    for _ in range(3):
        browser.key("Down")
    browser.key("Space")
    password = wait_for_play(browser, "the password screen",
                             lambda play: play["gameState"] == GS_PASSWORD)
    if password["coins"] != after_game // 2:
        raise Failure(f"showing the password left {password['coins']} of {after_game} coins")
    canvas = browser.canvas_rgb()
    aqua = sum(1 for i in range(0, len(canvas), 3) if canvas[i:i + 3] == b"\x00\xff\xff")
    if aqua < 50:
        raise Failure("the password screen shows no coin count")
    browser.key("Space")
    wait_for_play(browser, "the menu again", lambda play: play["gameState"] == GS_MENU)

    browser.key("Escape")
    ended = wait_for("the end of the game", lambda: browser.evaluate("(window.Module || {}).gameEnded"))
    kept = round(fractions.Fraction(password["coins"] * 9, 10))
    if ended["coinsKept"] != kept:
        raise Failure(f"Esc with {password['coins']} coins kept {ended['coinsKept']}")

    browser.open(address)
    wait_for_play(browser, "the play screen after the reload",
                  lambda play: play["gameState"] == GS_PLAY)
    if browser.play()["coins"] != kept:
        raise Failure(f"the reload starts with {browser.play()['coins']} coins, not {kept}")
    return first_frame_ms, frames / elapsed, cpu / elapsed


def leaving_saves_the_credit(browser, address, coins):
    """Leaving the page, by a reload or by closing its tab, saves the credit as it stands, as
    the close box does: no tenth is deducted, and the coins bet stay bet."""
    cases = [("a reload", 2, lambda: browser.open(address)),
             ("closing the tab", 1, lambda: (browser.close_tab_and_open_another(),
                                            browser.open(address)))]
    for leaving, bets, leave in cases:
        for _ in range(bets):
            browser.key("Space")
        coins -= bets
        wait_for_play(browser, f"{bets} coins bet", lambda play, left=coins: play["coins"] == left)
        leave()
        wait_for_play(browser, f"the play screen after {leaving}",
                      lambda play: play["gameState"] == GS_PLAY)
        if browser.play()["coins"] != coins:
            raise Failure(f"after {leaving} the page starts with {browser.play()['coins']} "
                          f"coins, not the {coins} it was left with")
        if saved_coins(browser) != coins:
            raise Failure(f"after {leaving} Coin.dat holds {saved_coins(browser)} coins, "
                          f"not {coins}")


def hiding_the_page_saves_the_credit(browser, address, coins):
    """A player who goes to another tab may never come back: hiding the page saves the credit
    as it stands into IndexedDB while the page still lives (no pagehide yet), no tenth deducted;
    a reload then starts with it."""
    browser.key("Space")
    coins -= 1
    wait_for_play(browser, "a coin bet", lambda play: play["coins"] == coins)
    if coins_in_browser_storage(browser) == coins:
        raise Failure(f"IndexedDB already held {coins} coins before the page was hidden")
    browser.evaluate("window.pageHidden = null; document.addEventListener('visibilitychange',"
                     " () => { window.pageHidden = document.visibilityState === 'hidden'; });"
                     "window.pageLeft = false;"
                     "window.addEventListener('pagehide', () => { window.pageLeft = true; });")
    other = browser.show_another_tab()
    wait_for("the page hidden behind another tab", lambda: browser.evaluate("window.pageHidden"))
    wait_for(f"IndexedDB to hold the {coins} coins of the hidden page",
             lambda: coins_in_browser_storage(browser) == coins)
    if browser.evaluate("window.pageLeft") is not False:
        raise Failure("the page was left, not only hidden")
    browser.show_the_page_again(other)
    browser.open(address)
    wait_for_play(browser, "the play screen after the reload",
                  lambda play: play["gameState"] == GS_PLAY)
    if browser.play()["coins"] != coins:
        raise Failure(f"after the page was hidden the reload starts with "
                      f"{browser.play()['coins']} coins, not {coins}")


def sixty_ticks_on_a_fast_screen(work, address):
    """On a screen that gives animation frames faster than 60 a second (Chromium without its
    frame-rate limit), the game still ticks 60 times a second: no second holds more than 66
    of its frames while the page gets many more animation frames. Returns both rates."""
    browser = Browser(os.path.join(work, "fast-profile"),
                      ("--disable-frame-rate-limit", "--disable-gpu-vsync"))
    try:
        # a first start: its error box, closed, then a new machine plays
        browser.open(address)
        wait_for("the error box", lambda: error_box_shown(browser))
        browser.key("Enter")
        wait_for("the first frame", lambda: browser.evaluate("(window.Module || {}).frames"), 30)
        # Chromium makes frames this fast only while something on the page changes; the game
        # presents only a picture that changed, so a pixel of the test's own changes each frame.
        browser.evaluate("window.refreshes = 0; const dot = document.createElement('div');"
                         " dot.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px';"
                         " document.body.appendChild(dot); (function count() {"
                         " ++window.refreshes; dot.style.background = window.refreshes % 2 ?"
                         " '#000' : '#010101'; requestAnimationFrame(count); })();")
        samples = []
        started = time.monotonic()
        while time.monotonic() - started < 4.0:
            samples.append((time.monotonic(), browser.evaluate("Module.frames"),
                            browser.evaluate("window.refreshes")))
            time.sleep(0.05)
    finally:
        browser.close()
    most = 0
    for first, (when, frames, _) in enumerate(samples):
        # the frames of every stretch of samples that lies within one second
        later = [f for (t, f, _) in samples[first:] if t - when <= 1.0]
        most = max(most, later[-1] - frames)
    elapsed = samples[-1][0] - samples[0][0]
    tick_rate = (samples[-1][1] - samples[0][1]) / elapsed
    refresh_rate = (samples[-1][2] - samples[0][2]) / elapsed
    if refresh_rate < 75:
        raise Failure(f"the fast screen gave only {refresh_rate:.0f} animation frames a second")
    if most > 66:
        raise Failure(f"on a screen of {refresh_rate:.0f} frames a second the game ticked "
                      f"{most} times in one second")
    return tick_rate, refresh_rate


# The touch controls: element id, and the DOM key and code it sends (Alt held around F8).
CONTROLS = [("control-bet", " ", "Space"), ("control-start", "Enter", "Enter"),
            ("control-menu", "F1", "F1"), ("control-up", "ArrowUp", "ArrowUp"),
            ("control-down", "ArrowDown", "ArrowDown"), ("control-background", "F3", "F3"),
            ("control-fullscreen", "F8", "F8"), ("control-counter", "F2", "F2"),
            ("control-quit", "Escape", "Escape")]
# Five taps on BET, one a frame: the fifth coin starts the reels; the game is then played out.
TOUCH_FRAME_STEPS = ["1", "5:Space", "6:Space", "7:Space", "8:Space", "9:Space", "10", "40",
                     "120", "250", "400"]
# the picture's size in CSS pixels beside the controls: the full width upright, the full height
# lying (844 less the two columns of controls, 160 and 128 wide, leaves 556 for 520)
TOUCH_SCREENS = [("portrait", 390, 844, (390, 292.5)), ("landscape", 844, 390, (520, 390))]


def emulate_touch_screen(browser, width, height):
    browser.call("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": True})
    browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})


def touch(browser, kind, x=0, y=0):
    points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 0}]
    browser.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def tap(browser, x, y):
    """A finger down and up at once: both are sent before either is answered, so that no
    repetition of a held key can come between them on a loaded machine."""
    start = browser._send("Input.dispatchTouchEvent",
                          {"type": "touchStart", "touchPoints": [{"x": x, "y": y, "id": 0}]})
    end = browser._send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    answered = set()
    while answered != {start, end}:
        message = json.loads(browser.socket.recv())
        if message.get("id") in (start, end):
            if "error" in message:
                raise Failure(f"Input.dispatchTouchEvent: {message['error']}")
            answered.add(message["id"])
        else:
            browser._handle_event(message)


def box_of(browser, element_id):
    return browser.evaluate(f"(() => {{ const r = document.getElementById('{element_id}')"
                            ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height];"
                            " })()")


def tap_control(browser, element_id):
    x, y, width, height = box_of(browser, element_id)
    tap(browser, x + width / 2, y + height / 2)


def decode_png(data):
    """Width, height and RGB rows of an 8-bit, non-interlaced RGB or RGBA PNG."""
    import struct
    import zlib
    width = height = channels = None
    packed = b""
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
            if depth != 8 or colour not in (2, 6) or chunk[12] != 0:
                raise Failure("the screenshot is no 8-bit non-interlaced RGB(A) PNG")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            packed += chunk
        at += 12 + length
    raw = zlib.decompress(packed)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for row in range(height):
        kind = raw[row * (stride + 1)]
        line = bytearray(raw[row * (stride + 1) + 1:(row + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), left), (abs(guess - up), up),
                           (abs(guess - corner), corner), key=lambda pair: pair[0])
                line[i] = (line[i] + near[1]) & 255
        previous = line
        rows.append(bytes(b for i, b in enumerate(line) if channels == 3 or i % 4 != 3))
    return width, height, rows


def check_touch_layout(browser, orientation, width, height, picture_size, work):
    """The controls lie inside the screen, each at least 44 x 44, none over another or over
    the picture; the picture has the largest size that fits beside them; the screenshot shows
    the picture sharp, pixel for pixel the canvas's, and each control in its own colour."""
    if browser.evaluate("document.documentElement.classList.contains('touch')") is not True:
        raise Failure(f"no touch controls on a touch screen ({orientation})")
    boxes = {element_id: box_of(browser, element_id) for element_id, _, _ in CONTROLS}
    picture = box_of(browser, "canvas")
    if (picture[2], picture[3]) != picture_size:
        raise Failure(f"the picture is {picture[2]} x {picture[3]} CSS pixels in {orientation},"
                      f" not {picture_size[0]} x {picture_size[1]}")
    def overlap(a, b):
        return (a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and
                a[1] < b[1] + b[3] and b[1] < a[1] + a[3])
    for element_id, box in boxes.items():
        if box[2] < 44 or box[3] < 44:
            raise Failure(f"{element_id} is {box[2]} x {box[3]} CSS pixels in {orientation}")
        if box[0] < 0 or box[1] < 0 or box[0] + box[2] > width or box[1] + box[3] > height:
            raise Failure(f"{element_id} lies outside the {orientation} screen: {box}")
        if overlap(box, picture):
            raise Failure(f"{element_id} covers the picture in {orientation}")
        for other_id, other in boxes.items():
            if other_id != element_id and overlap(box, other):
                raise Failure(f"{element_id} and {other_id} overlap in {orientation}")
    if browser.evaluate("document.scrollingElement.scrollHeight > innerHeight ||"
                        " document.scrollingElement.scrollWidth > innerWidth"):
        raise Failure(f"the page scrolls in {orientation}")

    shot = base64.b64decode(browser.call("Page.captureScreenshot", {"format": "png"})["data"])
    with open(os.path.join(os.environ.get("POKORINA_SCREENSHOTS", work),
                           f"touch-{orientation}.png"), "wb") as out:
        out.write(shot)
    shot_width, shot_height, rows = decode_png(shot)
    if (shot_width, shot_height) != (width, height):
        raise Failure(f"the {orientation} screenshot is {shot_width} x {shot_height}")
    def shown_at(x, y):
        return rows[int(y)][int(x) * 3:int(x) * 3 + 3]
    canvas = browser.canvas_rgb()
    scale = picture[2] / 320
    for row in range(240):
        for column in range(320):
            seen = shown_at(picture[0] + (column + 0.5) * scale, picture[1] + (row + 0.5) * scale)
            # the pixel, or (where the fraction rounds the other way) a neighbour; a smoothed
            # picture shows mixtures that are none of them
            near = {canvas[(r * 320 + c) * 3:(r * 320 + c) * 3 + 3]
                    for r in range(max(0, row - 1), min(240, row + 2))
                    for c in range(max(0, column - 1), min(320, column + 2))}
            if seen not in near:
                raise Failure(f"the {orientation} screenshot shows the picture's pixel "
                              f"{column}, {row} as {seen.hex()}, not as the canvas has it")
    for element_id, box in boxes.items():
        colour = browser.evaluate(f"getComputedStyle(document.getElementById('{element_id}'))"
                                  ".backgroundColor")
        expected = bytes(int(part) for part in colour[colour.index("(") + 1:-1].split(","))
        # a point of the button's face, left of its label
        seen = shown_at(box[0] + 8, box[1] + box[3] / 2)
        if seen != expected:
            raise Failure(f"the {orientation} screenshot shows {element_id} as {seen.hex()}, "
                          f"not in its colour {expected.hex()}")


def record_sent_keys(browser):
    browser.evaluate("window.sentKeys = []; for (const type of ['keydown', 'keyup'])"
                     " window.addEventListener(type, e => { if (!e.isTrusted) window.sentKeys.push("
                     "[e.type, e.key, e.code, e.altKey, e.repeat]); }, true)")


def each_control_sends_its_key(browser):
    """Every control once: the key events a keyboard sends for its key, Alt held around F8."""
    record_sent_keys(browser)
    expected = []
    for element_id, key, code in CONTROLS:
        tap_control(browser, element_id)
        alt = code == "F8"
        if alt:
            expected.append(["keydown", "Alt", "AltLeft", True, False])
        expected += [["keydown", key, code, alt, False], ["keyup", key, code, alt, False]]
        if alt:
            expected.append(["keyup", "Alt", "AltLeft", False, False])
    sent = browser.evaluate("window.sentKeys")
    if sent != expected:
        raise Failure(f"the controls sent {sent}, not {expected}")


def a_held_control_repeats_its_key(browser):
    """BET held down: its key down, repeated as a held key is, until it is let go; then up."""
    record_sent_keys(browser)
    x, y, width, height = box_of(browser, "control-bet")
    touch(browser, "touchStart", x + width / 2, y + height / 2)
    wait_for("BET's key repeated", lambda: browser.evaluate(
        "window.sentKeys.filter(k => k[4]).length >= 2"))
    touch(browser, "touchEnd")
    tap_control(browser, "control-menu")
    sent = [tuple(k) for k in browser.evaluate("window.sentKeys")]
    space_down = ("keydown", " ", "Space", False)
    downs = [k for k in sent if k[:4] == space_down]
    expected = [space_down + (False,)] + [space_down + (True,)] * (len(downs) - 1) + [
        ("keyup", " ", "Space", False, False), ("keydown", "F1", "F1", False, False),
        ("keyup", "F1", "F1", False, False)]
    if sent != expected:
        raise Failure(f"BET held sent {sent}")


def touch_controls_play(browser, address, render_tool, work):
    """On a phone upright and lying: five taps on BET play a game shown frame for frame as the
    desktop shows it after five Space presses; the layout and a screenshot of it; every
    control's key (upright) and BET held (lying); a real key hides the controls and the next
    touch shows them again; QUIT quits."""
    expected = render_frames(render_tool, COIN_FILE_300, TOUCH_FRAME_STEPS, work)
    for orientation, width, height, picture_size in TOUCH_SCREENS:
        if not browser.evaluate("(window.Module || {}).gameEnded"):
            browser.key("Escape")  # the game left running saves its credit as it ends
            wait_for("the end of the game", lambda: browser.evaluate(
                "(window.Module || {}).gameEnded"))
        emulate_touch_screen(browser, width, height)
        store_coin_file(browser, COIN_FILE_300)
        browser.open(address + "&step")
        for step in TOUCH_FRAME_STEPS:
            frame, _, keys = step.partition(":")
            frame = int(frame)
            wait_for(f"frame {frame}", lambda: browser.evaluate(
                f"window.Module !== undefined && (Module.runToFrame({frame}),"
                f" Module.held === true && Module.frames === {frame})"))
            shown = browser.canvas_rgb()
            if shown != expected[frame]:
                raise Failure(f"{orientation}: frame {frame} differs from the desktop's in "
                              f"{differing_pixels(shown, expected[frame])} pixels")
            if frame == 1:
                check_touch_layout(browser, orientation, width, height, picture_size, work)
            for key in filter(None, keys.split("+")):
                tap_control(browser, {"Space": "control-bet"}[key])
                # the first tap starts the sound, as the first key does
                wait_for(f"the sound to start at the first tap ({orientation})",
                         lambda: browser.evaluate("Module.SDL2.audioContext.state") == "running")
        browser.key("Up")  # nothing in the play state: only hides the controls
        if browser.evaluate("document.documentElement.classList.contains('touch')"):
            raise Failure(f"the controls stay while the keyboard is used ({orientation})")
        picture = box_of(browser, "canvas")
        tap(browser, picture[0] + 10, picture[1] + 10)
        if not browser.evaluate("document.documentElement.classList.contains('touch')"):
            raise Failure(f"a touch after a key does not bring the controls back ({orientation})")
        if orientation == "portrait":
            each_control_sends_its_key(browser)
            # DATA showed the counter; hidden again, so that the next start shows none
            tap_control(browser, "control-counter")
        else:
            a_held_control_repeats_its_key(browser)
            tap_control(browser, "control-quit")
        browser.evaluate("Module.runToFrame(1000000)")
        ended = wait_for(f"QUIT to end the game ({orientation})",
                         lambda: browser.evaluate("(window.Module || {}).gameEnded"))
        left = browser.play()["coins"]
        if ended["coinsKept"] != left or left >= 290:
            raise Failure(f"QUIT kept {ended['coinsKept']} coins of the {left} left")
    browser.call("Emulation.setTouchEmulationEnabled", {"enabled": False})
    browser.call("Emulation.clearDeviceMetricsOverride")


# A pad as the Gamepad API shows it to the page (the standard mapping: 17 buttons, 4 axes),
# plugged in, pressed and unplugged by the test; SDL reads it through navigator.getGamepads.
SCRIPTED_GAMEPAD = """
window.scriptedPads = [];
Object.defineProperty(Navigator.prototype, 'getGamepads',
                      {value: () => window.scriptedPads.slice(), configurable: true});
window.padEvent = (type, pad) => {
  const event = new Event(type);
  Object.defineProperty(event, 'gamepad', {value: pad});
  window.dispatchEvent(event);
};
window.padReads = 0;
window.plugPad = () => {
  let timestamp = 1;
  const pad = {id: 'scripted pad', index: 0, connected: true, mapping: 'standard',
               axes: [0, 0, 0, 0],
               buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
  // read by emscripten for SDL at the connection and at each look at an open pad
  Object.defineProperty(pad, 'timestamp', {get: () => { window.padReads += 1; return timestamp; },
                                           set: (value) => { timestamp = value; }});
  window.scriptedPads = [pad];
  window.padEvent('gamepadconnected', pad);
};
window.setPadButton = (button, pressed) => {
  const pad = window.scriptedPads[0];
  pad.buttons[button] = {pressed: pressed, value: pressed ? 1 : 0};
  pad.timestamp += 1;
};
window.unplugPad = () => {
  const pad = window.scriptedPads[0];
  pad.connected = false;
  window.scriptedPads = [];
  window.padEvent('gamepaddisconnected', pad);
};
"""
# the standard mapping's buttons
PAD_A, PAD_Y, PAD_BACK, PAD_START, PAD_UP, PAD_DOWN = 0, 3, 8, 9, 12, 13


def reel_window(browser):
    """The first reel's window of the picture (its back shows the reel background)."""
    canvas = browser.canvas_rgb()
    return b"".join(canvas[(row * 320 + 30) * 3:(row * 320 + 80) * 3] for row in range(95, 225))


def pad_button_pressed_and_let_go(browser, button):
    """Held until the game has looked at the pad twice, then let go until it has again."""
    for pressed in ("true", "false"):
        browser.evaluate(f"setPadButton({button}, {pressed}); window.readsAtChange = padReads")
        wait_for("the game to look at the pad", lambda: browser.evaluate(
            "window.padReads > window.readsAtChange + 1"))


def gamepad_plays(browser, address):
    """A pad plugged in while the game runs plays at once through SDL's game controller: A bets
    and carries out the menu's items, Start spins, Back opens the menu, the D-pad moves its
    cursor and Y changes the reels' back; using it hides the touch controls; unplugging it
    changes nothing, the keyboard still plays."""
    if not browser.evaluate("(window.Module || {}).gameEnded"):
        browser.key("Escape")
        wait_for("the end of the game", lambda: browser.evaluate("(window.Module || {}).gameEnded"))
    emulate_touch_screen(browser, 844, 390)
    store_coin_file(browser, COIN_FILE_300)
    script = browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": SCRIPTED_GAMEPAD})
    browser.open(address)
    wait_for_play(browser, "the play screen", lambda play: play["gameState"] == GS_PLAY)
    browser.evaluate("plugPad()")
    wait_for("the game to look at the pad", lambda: browser.evaluate("window.padReads > 2"))

    def press(button, what, condition):
        # pressed until the game shows what the button did, then let go until the game has
        # seen that
        browser.evaluate(f"setPadButton({button}, true)")
        shown = wait_for_play(browser, what, condition)
        browser.evaluate(f"setPadButton({button}, false); window.readsAtChange = padReads")
        wait_for("the game to see the button let go", lambda: browser.evaluate(
            "window.padReads > window.readsAtChange + 1"))
        return shown

    press(PAD_A, "a coin bet by A", lambda play: play["coins"] == 299)
    if browser.evaluate("document.documentElement.classList.contains('touch')"):
        raise Failure("the touch controls stay while a gamepad is used")
    press(PAD_START, "the spin started by Start", lambda play: play["phase"] != PH_IDLE)
    wait_for_play(browser, "the end of the spin", lambda play: play["phase"] == PH_IDLE)
    back = reel_window(browser)
    pad_button_pressed_and_let_go(browser, PAD_Y)
    wait_for("the next reel background after Y", lambda: reel_window(browser) != back)
    press(PAD_BACK, "the menu opened by Back", lambda play: play["gameState"] == GS_MENU)
    coins = browser.play()["coins"]
    # item 3 (the password screen) three down from item 0; A carries it out
    for _ in range(3):
        pad_button_pressed_and_let_go(browser, PAD_DOWN)
    press(PAD_A, "the password screen", lambda play: play["gameState"] == GS_PASSWORD)
    if browser.play()["coins"] != coins // 2:
        raise Failure(f"the password screen left {browser.play()['coins']} of {coins} coins")
    press(PAD_A, "the menu again", lambda play: play["gameState"] == GS_MENU)
    for _ in range(3):
        pad_button_pressed_and_let_go(browser, PAD_UP)
    press(PAD_A, "back to the game from item 0", lambda play: play["gameState"] == GS_PLAY)

    browser.evaluate("unplugPad(); Module.padFrames = Module.frames")
    wait_for("frames after the unplug", lambda: browser.evaluate(
        "Module.frames > Module.padFrames + 10"))
    left = browser.play()["coins"]
    browser.key("Space")
    wait_for_play(browser, "a coin bet with the keyboard after the unplug",
                  lambda play: play["coins"] == left - 1)
    browser.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})
    browser.call("Emulation.setTouchEmulationEnabled", {"enabled": False})
    browser.call("Emulation.clearDeviceMetricsOverride")



def serve_switchable(directory):
    """A server for directory that can be switched off (it then closes every connection
    unanswered, as no network does) and on again at the same address."""
    state = {"off": False}

    class Handler(QuietHandler):
        def handle(self):
            if not state["off"]:
                super().handle()

    handler = functools.partial(Handler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, state


def start_and_play(browser, address, what):
    """Opens the page; closes the first start's error box if it comes; waits for the play
    screen and bets a coin there."""
    browser.open(address)
    wait_for(f"the play screen or the first start's box ({what})", lambda: (
        browser.pump_events() or (browser.play() or {}).get("gameState") == GS_PLAY or
        error_box_shown(browser) is not None))
    if error_box_shown(browser) is not None:
        browser.key("Enter")
    coins = wait_for_play(browser, f"the play screen ({what})",
                          lambda play: play["gameState"] == GS_PLAY)["coins"]
    browser.key("Space")
    wait_for_play(browser, f"a coin bet ({what})", lambda play: play["coins"] == coins - 1)


def play_a_game(browser, what):
    """One coin bet and a game spun until its reels stop and it pays."""
    coins = wait_for_play(browser, f"the idle play screen ({what})", lambda play: (
        play["gameState"] == GS_PLAY and play["phase"] == PH_IDLE))["coins"]
    browser.key("Space")
    wait_for_play(browser, f"a coin bet ({what})", lambda play: play["coins"] == coins - 1)
    browser.key("Enter")
    wait_for_play(browser, f"the spin ({what})", lambda play: play["phase"] != PH_IDLE)
    wait_for_play(browser, f"the end of the spin ({what})", lambda play: play["phase"] == PH_IDLE)


def stored_history(browser, path):
    """Writes the History.db that the page's IndexedDB holds (not the page's copy of it in
    memory) to path; False when it holds none."""
    contents = browser.evaluate(
        "new Promise((resolve, reject) => { const opening = indexedDB.open('/pokorina');"
        " opening.onerror = () => reject(opening.error);"
        " opening.onsuccess = () => { const db = opening.result;"
        "  const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA')"
        "   .get('/pokorina/History.db');"
        "  get.onerror = () => reject(get.error);"
        "  get.onsuccess = () => { db.close(); if (!get.result) { resolve(null); return; }"
        "   const d = get.result.contents; let s = '';"
        "   for (let i = 0; i < d.length; i += 8192)"
        "    s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));"
        "   resolve(btoa(s)); }; }; })")
    if contents is None:
        return False
    with open(path, "wb") as out:
        out.write(base64.b64decode(contents))
    return True


def sqlite(path, query):
    """The rows sqlite3 prints for the query, one line each."""
    result = subprocess.run(["/usr/bin/sqlite3", "-readonly", path, query], capture_output=True,
                            text=True, check=False)
    if result.returncode != 0:
        raise Failure(f"sqlite3 {path} {query!r}: {result.stderr.strip()}")
    return result.stdout.splitlines()


ENTRIES = "SELECT id, kind, coins, bet, stop1, stop2, stop3, win FROM entries ORDER BY id"


def stored_entries(browser, path):
    return sqlite(path, ENTRIES) if stored_history(browser, path) else []


def end_the_game(browser):
    if not browser.evaluate("(window.Module || {}).gameEnded"):
        browser.key("Escape")
        wait_for("the end of the game", lambda: browser.evaluate("(window.Module || {}).gameEnded"))


def history_continues_after_reload(browser, address, work):
    """Games played go into the browser's storage as they end; after a reload the history goes
    on from them."""
    end_the_game(browser)
    store_coin_file(browser, COIN_FILE_300)
    stored = os.path.join(work, "stored.db")
    browser.open(address)
    wait_for_play(browser, "the play screen of 300 coins", lambda play: play["coins"] == 300)
    before = len(stored_entries(browser, stored))
    for game in range(3):
        play_a_game(browser, f"game {game + 1} before the reload")
    kept = wait_for("the three games in the browser's storage", lambda: (
        lambda entries: entries if sum(e.split("|")[1] == "game" for e in entries[before:]) == 3
        else None)(stored_entries(browser, stored)))
    browser.open(address)
    play_a_game(browser, "a game after the reload")
    after = wait_for("the game after the reload in the browser's storage", lambda: (
        lambda entries: entries if entries and entries[-1].split("|")[1] == "game" and
        len(entries) > len(kept) + 1 else None)(stored_entries(browser, stored)))
    if after[:len(kept)] != kept:
        raise Failure("the history after the reload does not go on from the one before it")
    if [entry.split("|")[1] for entry in after[len(kept):]] != ["run-start", "game"]:
        raise Failure(f"after the reload the history holds {after[len(kept):]}, not the run's "
                      "start and its game")
    if sqlite(stored, "PRAGMA integrity_check") != ["ok"]:
        raise Failure("the stored history fails its integrity check")


def click(browser, element_id):
    x, y, width, height = box_of(browser, element_id)
    for kind in ("mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", {"type": kind, "x": x + width / 2,
                                                  "y": y + height / 2, "button": "left",
                                                  "clickCount": 1})


def download_history(browser, work, name):
    """Clicks "Download History.db" and waits for the file; returns its path."""
    folder = os.path.join(work, name)
    os.makedirs(folder)
    browser.call("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
    click(browser, "history-download")
    path = os.path.join(folder, "History.db")
    wait_for("the downloaded History.db", lambda: os.listdir(folder) == ["History.db"])
    return path


def load_history(browser, path):
    """Chooses the file for "Load History.db"; returns why the game refused it, or ''."""
    browser.evaluate("Module.historyLoaded = undefined")
    document = browser.call("DOM.getDocument")["root"]["nodeId"]
    chooser = browser.call("DOM.querySelector", {"nodeId": document,
                                                 "selector": "#history-file-chosen"})["nodeId"]
    browser.call("DOM.setFileInputFiles", {"nodeId": chooser, "files": [path]})
    return wait_for("the game's answer to the loaded file", lambda: (
        lambda answer: {"answer": answer} if answer is not None else None)(
            browser.evaluate("Module.historyLoaded")))["answer"]


def history_downloaded_and_loaded(browser, address, work, sim_tool):
    """The downloaded History.db is whole and the simulator's estimate reads it; a history the
    desktop keeps (in its write-ahead log mode) continues on the page, and a file that is not
    the player's history is refused with the page's history left as it was."""
    end_the_game(browser)
    store_coin_file(browser, COIN_FILE_300)
    browser.open(address)
    wait_for_play(browser, "the play screen of 300 coins", lambda play: play["coins"] == 300)
    play_a_game(browser, "before the download")
    stored = os.path.join(work, "stored-now.db")
    wait_for("the game in the browser's storage", lambda: stored_history(browser, stored))
    shown = browser.evaluate("btoa(String.fromCharCode.apply(null,"
                             " Module.FS.readFile('/pokorina/History.db')))")
    downloaded = download_history(browser, work, "download")
    with open(downloaded, "rb") as file:
        if file.read() != base64.b64decode(shown):
            raise Failure("the downloaded History.db is not the page's")
    if sqlite(downloaded, "PRAGMA integrity_check") != ["ok"]:
        raise Failure("the downloaded History.db fails its integrity check")
    estimate = subprocess.run([sim_tool, "estimate", "--history", downloaded],
                              capture_output=True, text=True, check=False)
    if estimate.returncode != 0 or "setting" not in estimate.stdout:
        raise Failure(f"pokorina-sim estimate cannot read the downloaded History.db: "
                      f"{estimate.stderr.strip()}")

    # a simulated history is not the player's
    simulated = os.path.join(work, "simulated.db")
    subprocess.run([sim_tool, "simulate", "--seed", "5", "--games", "20", "--history",
                    simulated], capture_output=True, check=True)
    entries = stored_entries(browser, stored)
    refusal = load_history(browser, simulated)
    if refusal == "":
        raise Failure("the page took a simulated history for the player's")
    play_a_game(browser, "after the refused file")
    after_refusal = wait_for("the game after the refused file in the browser's storage", lambda: (
        lambda now: now if len(now) > len(entries) else None)(stored_entries(browser, stored)))
    if after_refusal[:len(entries)] != entries or \
            [entry.split("|")[1] for entry in after_refusal[len(entries):]] != ["game"]:
        raise Failure("the refused file changed the page's history")

    # the desktop keeps its history with a write-ahead log
    desktop = os.path.join(work, "desktop.db")
    shutil.copy(downloaded, desktop)
    if subprocess.run(
            ["/usr/bin/sqlite3", desktop, "PRAGMA journal_mode = WAL"], capture_output=True,
            text=True, check=False).stdout.strip() != "wal":
        raise Failure("the desktop's history cannot be made for the test")
    desktop_entries = sqlite(desktop, ENTRIES)
    refusal = load_history(browser, desktop)
    if refusal != "":
        raise Failure(f"the page refused the desktop's history: {refusal}")
    play_a_game(browser, "after the desktop's history was loaded")
    continued = wait_for("the game after the loaded history in the browser's storage", lambda: (
        lambda now: now if now and now[-1].split("|")[1] == "game" and
        len(now) > len(desktop_entries) + 1 else None)(stored_entries(browser, stored)))
    if continued[:len(desktop_entries)] != desktop_entries or \
            [entry.split("|")[1] for entry in continued[len(desktop_entries):]] != \
            ["run-start", "game"]:
        raise Failure("the page's history does not go on from the loaded one")
    if sqlite(stored, "PRAGMA integrity_check") != ["ok"]:
        raise Failure("the history after the load fails its integrity check")


def counter_figures(browser, what, condition):
    """The data counter's figures as the page tells them, once they meet the condition."""
    return wait_for(what, lambda: (
        lambda figures: figures if figures is not None and condition(figures) else None)(
            browser.evaluate("(window.Module || {}).pokorinaCounter")))


def picture_width(browser):
    """The canvas's width in its own pixels, and whether the page shows it whole at its scale."""
    width = browser.evaluate("document.getElementById('canvas').width")
    scale = float(browser.evaluate(
        "getComputedStyle(document.documentElement).getPropertyValue('--scale')"))
    shown = box_of(browser, "canvas")[2]
    return width, abs(shown - width * scale) < 0.5


def panel_rgb(browser, element_id="canvas", left=320):
    """The 160 x 240 pixels of a canvas from column left: the data counter, beside the picture
    on the game's canvas, or its copy below the game."""
    rgba = base64.b64decode(browser.evaluate(
        f"(() => {{ const d = document.getElementById('{element_id}').getContext('2d')"
        f".getImageData({left}, 0, 160, 240).data; let s = '';"
        " for (let i = 0; i < d.length; i += 8192)"
        "   s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));"
        " return btoa(s); })()"))
    return bytes(b for i, b in enumerate(rgba) if i % 4 != 3)


def counter_below_on_a_phone(browser):
    """On a phone held upright the counter does not fit legibly beside the game: it shows below
    it, a copy of the counter the game draws, the game as large as without the counter, and
    every control still clear of both."""
    emulate_touch_screen(browser, 390, 844)
    tap(browser, 10, 100)  # the touch controls show at a touch
    wait_for("the touch controls", lambda: browser.evaluate(
        "document.documentElement.classList.contains('touch')"))
    wait_for("the counter below the game", lambda: browser.evaluate(
        "document.documentElement.classList.contains('counter-below')"))
    game = box_of(browser, "picture")
    below = box_of(browser, "counter-below")
    if game[2:] != [390, 292.5]:
        raise Failure(f"with the counter below it the game is {game[2]} x {game[3]}, "
                      "not 390 x 292.5 as without it")
    if below[2:] != [195, 292.5] or below[1] < game[1] + game[3] or below[0] != 97.5:
        raise Failure(f"the counter below the game is at {below}")
    for element_id, _, _ in CONTROLS:
        control = box_of(browser, element_id)
        if control[1] < below[1] + below[3]:
            raise Failure(f"{element_id} at {control} is not below the counter")
    wait_for("the copy of the counter below the game", lambda: (
        panel_rgb(browser, "counter-below", 0) == panel_rgb(browser)))
    browser.call("Emulation.setTouchEmulationEnabled", {"enabled": False})
    browser.call("Emulation.clearDeviceMetricsOverride")
    wait_for("the counter beside the game again", lambda: not browser.evaluate(
        "document.documentElement.classList.contains('counter-below')"))


def estimate_as_printed(browser, work, sim_tool, figures, name):
    """The counter's estimate, to the printed digits, is what pokorina-sim estimate prints for the
    History.db the page downloads now (every run in it)."""
    printed = subprocess.run([sim_tool, "estimate", "--history",
                              download_history(browser, work, name)],
                             capture_output=True, text=True, check=False)
    if printed.returncode != 0:
        raise Failure(f"pokorina-sim estimate: {printed.stderr.strip()}")
    games = int(figures["games"])
    cost = figures["newMachineCost"]
    shown = ([f"games {games} since the last new machine" if figures["newMachine"] else
              f"games {games} since the history began, on a machine kept in the coin file"] +
             [f"setting {n + 1} p={p:.4f}" for n, p in enumerate(figures["setting"])] +
             [f"mode {n + 1} p={p:.4f}" for n, p in enumerate(figures["mode"])] +
             [f"going on at bet {figures['bet']}: {figures['thisMachine']:+.1f} coins expected "
              "over the next 100 games, won less bet",
              f"a new machine instead: {figures['newMachineWorth']:+.1f}, " +
              (f"after the {cost} coins it costs" if cost >= 0 else
               f"with the {-cost} coins its top-up gives")])
    missing = [line for line in shown if line not in printed.stdout.splitlines()]
    if missing:
        raise Failure(f"the counter shows {missing}, which pokorina-sim estimate of the same "
                      f"history does not print:\n{printed.stdout}")


def data_counter_beside_the_game(browser, address, work, sim_tool):
    """F2 shows the data counter beside the picture and hides it again; after a new machine and
    three games its estimate, made in the page, is what pokorina-sim estimate prints for the
    downloaded History.db, to the printed digits; after a reload the counter is shown from the
    start, goes on from the history of the runs before it (its estimate that of the whole
    downloaded History.db, the machine's tally counting the games before the reload), and the
    history goes on; on a phone held upright it shows below the game."""
    end_the_game(browser)
    store_coin_file(browser, COIN_FILE_300)
    browser.open(address)
    wait_for_play(browser, "the play screen of 300 coins", lambda play: play["coins"] == 300)
    if picture_width(browser) != (320, True):
        raise Failure(f"the page starts with a picture of {picture_width(browser)}, not 320 wide")
    browser.key("F2")
    wait_for("the counter beside the picture", lambda: picture_width(browser) == (480, True))
    panel = panel_rgb(browser)
    if len(set(panel[i:i + 3] for i in range(0, len(panel), 3))) < 4:
        raise Failure("the counter's place beside the picture shows nothing drawn")

    browser.key("F1")
    wait_for_play(browser, "the menu", lambda play: play["gameState"] == GS_MENU)
    for _ in range(2):
        browser.key("Down")
    browser.key("Space")
    wait_for_play(browser, "the new machine's play screen",
                  lambda play: play["gameState"] == GS_PLAY and play["coins"] == 240)
    for game in range(3):
        play_a_game(browser, f"game {game + 1} on the new machine")
    figures = counter_figures(browser, "the counter's estimate of the three games",
                              lambda figures: figures["runGames"] == 3 and figures["games"] == 3)
    estimate_as_printed(browser, work, sim_tool, figures, "counter-download")

    browser.key("F2")
    wait_for("the counter hidden", lambda: picture_width(browser) == (320, True))
    browser.key("F2")
    wait_for("the counter shown again", lambda: picture_width(browser) == (480, True))
    stored = os.path.join(work, "counter-stored.db")
    kept = wait_for("the new machine and its three games in the browser's storage", lambda: (
        lambda entries: entries if [entry.split("|")[1] for entry in entries[-4:]] ==
        ["new-machine", "game", "game", "game"] else None)(stored_entries(browser, stored)))
    browser.open(address)
    wait_for_play(browser, "the play screen after the reload",
                  lambda play: play["gameState"] == GS_PLAY)
    if picture_width(browser) != (480, True):
        raise Failure("after the reload the counter is not shown from the start")
    play_a_game(browser, "the game after the reload")
    # the run's game is folded in after the history of the runs before it
    figures = counter_figures(browser, "the counter's figures of the run's game after the reload",
                              lambda figures: figures["runGames"] == 1 and
                              figures["machine"] is not None)
    machine = {"sinceNewMachine": True, "games": 4, "topPrizes": 0, "gamesSinceTopPrize": 4}
    if figures["machine"] != machine or figures["games"] != 4 or not figures["newMachine"]:
        raise Failure(f"after the reload the counter counts {figures['games']} games of the "
                      f"estimate and the machine's {figures['machine']}, not the 4 games since "
                      f"the new machine, three of them before the reload: {machine}")
    after = wait_for("the game after the reload in the browser's storage", lambda: (
        lambda entries: entries if len(entries) > len(kept) + 1 and
        entries[-1].split("|")[1] == "game" else None)(stored_entries(browser, stored)))
    if after[:len(kept)] != kept or \
            [entry.split("|")[1] for entry in after[len(kept):]] != ["run-start", "game"]:
        raise Failure("the history after the reload does not go on from the one before it")
    estimate_as_printed(browser, work, sim_tool, figures, "counter-download-after-reload")
    counter_below_on_a_phone(browser)
    browser.key("F2")
    wait_for("the counter hidden for the next start", lambda: picture_width(browser) == (320, True))


def kept_build(browser):
    """The build the page's service worker keeps whole (the page, its script, module and data,
    the manifest and its two icons) and serves, else None."""
    return browser.evaluate(
        "navigator.serviceWorker.getRegistration().then(async (registration) => {"
        " if (!registration || !registration.active || registration.installing ||"
        "     registration.waiting)"
        "  return null;"
        " const names = await caches.keys(); const name = names[names.length - 1];"
        " const kept = await (await caches.open(name)).keys();"
        " return kept.length === 7 ? name.replace('pokorina-', '') : null; })")


def played_offline_and_rebuilt(browser, page_dir, work):
    """After one visit the page starts and plays with no network; a rebuild is fetched whole at
    the next start, which still shows the old build whole, and the start after shows the new
    build whole."""
    copy = os.path.join(work, "page-copy")
    shutil.copytree(page_dir, copy)
    server, state = serve_switchable(copy)
    address = f"http://127.0.0.1:{server.server_address[1]}/?seed={SEED}"
    try:
        start_and_play(browser, address, "the first visit")
        old = browser.evaluate("pokorinaBuild")
        wait_for("the page kept whole", lambda: kept_build(browser) == old)

        state["off"] = True
        browser.call("Network.enable")
        browser.call("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        start_and_play(browser, address, "no network")
        browser.call("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        state["off"] = False

        with open(os.path.join(copy, "pokorina.js"), "a") as script:
            script.write("\nwindow.rebuiltPage = true;\n")
        stamp = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                             "stamp-web-page")
        new = subprocess.run([stamp, copy], check=True, capture_output=True,
                             text=True).stdout.strip()
        if new == old:
            raise Failure("the rebuilt page has the old build's name")
        start_and_play(browser, address, "the start after the rebuild")
        shown = browser.evaluate("[pokorinaBuild, window.rebuiltPage === true]")
        if shown != [old, False]:
            raise Failure(f"the start after the rebuild shows {shown}, not the old build whole")
        wait_for("the rebuilt page kept whole", lambda: kept_build(browser) == new)
        start_and_play(browser, address, "the next start")
        shown = browser.evaluate("[pokorinaBuild, window.rebuiltPage === true]")
        if shown != [new, True]:
            raise Failure(f"the next start shows {shown}, not the new build whole")
    finally:
        server.shutdown()


def main(arguments):
    if len(arguments) != 3:
        sys.exit(__doc__)
    page_dir, render_tool, sim_tool = arguments
    server = serve(page_dir)
    address = f"http://127.0.0.1:{server.server_address[1]}/?seed={SEED}"
    # Chromium's helpers may still be writing to the profile as they end.
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as work:
        browser = Browser(os.path.join(work, "profile"))
        try:
            first_start_without_coin_file(browser, address, render_tool, work)
            first_frame_before_the_sound(browser, address)
            frame_for_frame_after_keys(browser, address, render_tool, work)
            first_frame_ms, rate, cpu = session_from_300_coins(browser, address, render_tool,
                                                               work)
            leaving_saves_the_credit(browser, address, browser.play()["coins"])
            hiding_the_page_saves_the_credit(browser, address, browser.play()["coins"])
            fast_ticks, fast_refreshes = sixty_ticks_on_a_fast_screen(work, address)
            touch_controls_play(browser, address, render_tool, work)
            gamepad_plays(browser, address)
            history_continues_after_reload(browser, address, work)
            history_downloaded_and_loaded(browser, address, work, sim_tool)
            data_counter_beside_the_game(browser, address, work, sim_tool)
            played_offline_and_rebuilt(browser, page_dir, work)
        except Failure as failure:
            print(f"web page test FAILED: {failure}", file=sys.stderr)
            return 1
        finally:
            browser.close()
            server.shutdown()
    print(f"web page test passed: first frame {first_frame_ms:.0f} ms after opening the page; "
          f"{rate:.1f} frames per second; Chromium used {cpu * 100:.0f}% of one core; "
          f"{fast_ticks:.1f} ticks a second on a screen of {fast_refreshes:.0f} frames a second")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
