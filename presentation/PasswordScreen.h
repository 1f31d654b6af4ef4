// The password screen: the coin count the player took from the menu and its check code.
#pragma once

#include "game/GameRecord.h"

#include <cstdint>

namespace pokorina {

class Surface;
class TextCanvas;

// The fixed constants of the check code; the same in every run, so a count always has the
// same code.
constexpr std::int32_t PassDivisor = 9973;
constexpr std::int32_t PassFactor = 104729;
constexpr std::int32_t PassModulus = 999983;

// the check code of a coin count: ((coins mod PassDivisor) * coins * PassFactor) mod
// PassModulus, the products wrapping in 32 bits, each mod keeping its dividend's sign
std::int32_t PassCode(std::int32_t passCoins);

// Fill the back surface black and draw the title, the key help, "COIN:" with PassCoins and
// "PASS:" with its code, all centred on x = 160. Draws no random number; the canvas is
// released also when a text call fails. The flip is the caller's.
void DrawPasswordScreen(const GameRecord& record, Surface& backSurface, TextCanvas& canvas);

} // namespace pokorina
