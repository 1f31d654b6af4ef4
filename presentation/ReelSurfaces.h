// The three reel strip surfaces, 50 x 480 each: every cell of a reel's strip rendered once, so
// that a screen shows a reel by copying a rectangle of it.
#pragma once

#include "game/GameRecord.h"
#include "platform/surfaces/Surface.h"

namespace pokorina {

class Display;
class ImageList;

constexpr int ReelStripWidth = 50;
constexpr int ReelStripHeight = 480;
constexpr int ReelCellHeight = 40;

using ReelSurfaces = NumberedFromOne<Surface, ReelCount>;

// make the three strips, blank, in the display's pixel format
void CreateReelSurfaces(ReelSurfaces& strips, Display& display);
// free the three strips
void FreeReelSurfaces(ReelSurfaces& strips);
// render every cell of every strip: the background pattern, then the cell's symbol keyed
void RenderReelStrips(ReelSurfaces& strips, const ImageList& images, int reelBackStyle);
// copy the 50 x 139 window of a reel at its Position onto the back surface at (64k - 31, 90)
void DrawReelWindow(Surface& backSurface, const ReelSurfaces& strips, int reel, int position);

} // namespace pokorina
