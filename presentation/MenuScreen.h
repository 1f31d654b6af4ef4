// The menu screen: the three reel strips scrolling down behind the title, the five items with
// the selected one on red, the selected item's hint and two key help lines.
#pragma once

#include "game/GameRecord.h"
#include "game/KeyCommands.h"
#include "presentation/ReelSurfaces.h"
#include "texts/PlayerTexts.h"

#include <array>
#include <string_view>

namespace pokorina {

class RandomSource;
class Surface;
class TextCanvas;

// the menu items, top to bottom, indexed by MenuCursor
inline constexpr const std::array<std::string_view, MenuItemCount>& MenuItems = texts::MenuItems;

// what each item does, shown under the items while it is selected
inline constexpr const std::array<std::string_view, MenuItemCount>& MenuHints = texts::MenuHints;

// Fill the back surface black, move every reel's MenuScroll on and draw its strip loop as a
// column at x = 80k - 25; then, unless DiagnosticOverlay is set, the texts, drawing
// Random(65535) for the hint's colour. Without texts no number is drawn and the canvas's
// settings stay; with texts the canvas is released, also when a text call fails. The flip is
// the caller's. MenuCursor must lie in 0..4 (otherwise std::out_of_range).
void DrawMenuScreen(GameRecord& record, RandomSource& random, Surface& backSurface,
                    TextCanvas& canvas, const ReelSurfaces& strips);

} // namespace pokorina
