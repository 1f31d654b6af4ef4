// The password screen: the coin count the player took from the menu and its check code.
#pragma once

#include "game/GameRecord.h"

namespace pokorina {

class Surface;
class TextCanvas;

// Fill the back surface black and draw the title, the key help, "COIN:" with PassCoins and
// "PASS:" with its code, all centred on x = 160. Draws no random number; the canvas is
// released also when a text call fails. The flip is the caller's.
void DrawPasswordScreen(const GameRecord& record, Surface& backSurface, TextCanvas& canvas);

} // namespace pokorina
