// When the game's gamepads start. On the desktop they start with the message loop; in the
// browser once the first frame is shown, because the browser's gamepad service starts with a
// wait of its own (about 2 ms of the page's thread) that the first frame does not need. A pad
// plugged in before is reported when they start, as one plugged in later is when it comes.
#pragma once

namespace pokorina {

// whether the gamepads wait for the first frame to be shown
bool GamepadsWaitForFirstFrame();

// tells the page around the game, where there is one, that the gamepads have started
void NoteGamepadsStarted();

} // namespace pokorina
