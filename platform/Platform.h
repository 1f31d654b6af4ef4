// What the game above platform/ calls, room by room; none of it shows SDL. Above the platform
// only a room's face is included (below; scripts/check-layers holds the list), never its other
// headers.
//   session/PlatformSession  starts and ends the platform for one run; the frame report
//   session/Application      the message loop: events first, a tick on every idle pass while
//                            the game has the focus; termination; errors that escape
//   session/TickSource       the idle-driven tick
//   session/ThreadCleanup    frees what the platform keeps for a thread of the game's own
//   window/Form              the one window: caption, client area at a whole-pixel scale,
//                            border, full-screen cover, pointer, stored placement, key-downs
//   display/Display          the 320 x 240 back surface and its text canvas: initialise,
//                            finalise, restore, can-draw, a tick's frame build, flip; in a
//                            window, in memory, or drawing-free
//   surfaces/Surface         offscreen pictures and the rectangle copy with or without key
//   surfaces/ImageList       the pictures, cut into patterns, drawn by pattern index
//   text/TextCanvas          texts on a surface in the game's one face (text/FontLibrary)
//   sound/SoundDevice        the sound output and its WaveList, played without waiting
//   input/Keys               the key codes and modifier bits the key handler reads
//   errorbox/ErrorBox        how an error is shown to the player
//   PlatformError            what every room throws when the system refuses
#pragma once

#include "platform/PlatformError.h"
#include "platform/display/Display.h"
#include "platform/errorbox/ErrorBox.h"
#include "platform/input/Keys.h"
#include "platform/session/Session.h"
#include "platform/sound/SoundDevice.h"
#include "platform/surfaces/ImageList.h"
#include "platform/surfaces/Surface.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextCanvas.h"
#include "platform/window/Form.h"
