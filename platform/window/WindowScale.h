// How many times the window enlarges the picture: each picture pixel becomes a whole block of
// screen pixels, so every pixel of the picture is as wide and as high as every other.
#pragma once

namespace pokorina {

// the largest enlargement the window offers
inline constexpr int LargestWindowScale = 8;

// The player's choice: a fixed factor (1..LargestWindowScale) or the largest that fits.
struct ScaleChoice {
    bool Fit = false;
    int Factor = 1; // read only when Fit is false
};

// The thickness of a window's frame on each side, in screen pixels.
struct WindowBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The largest factor n in 1..largest whose window, n times pictureWidth by n times
// pictureHeight plus its borders, fits within the usable desktop; 1 when even that does not fit.
int FittingScale(int pictureWidth, int pictureHeight, WindowBorders borders, int usableWidth,
                 int usableHeight, int largest);

// The largest whole factor by which a picture fits within an area (full screen), at least 1.
int WholeFactorWithin(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

} // namespace pokorina
