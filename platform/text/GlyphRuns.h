// A text's glyph pixels as runs along its rows, taken once from the text rendered on a keyed
// background. Filling the runs with a colour's stored value puts the very pixels a keyed copy
// of the text rendered in that colour puts, with no surface made, mapped or encoded per colour:
// a text drawn in a new colour every frame costs what a steady one costs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace pokorina {

class GlyphRuns {
  public:
    // the pixels of an 8-bit keyed surface that differ from its key
    explicit GlyphRuns(SDL_Surface& rendered);

    // Fill the runs with a stored value of the target's format, the rendered text's top-left
    // corner at (x, y), clipped to the target's clip rectangle. The caller holds the target's
    // pixels (PixelAccess).
    void Draw(SDL_Surface& target, int x, int y, std::uint32_t value) const;
    // the size of the rendered text, which holds every run
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    // a run of glyph pixels: its row and first column in the rendered text, and its length
    struct Run {
        int row;
        int left;
        int length;
    };
    // a run placed on a target of one pitch and pixel size: bytes from the text's top-left corner
    struct PlacedRun {
        std::ptrdiff_t offset;
        int length;
    };
    template <class Pixel> void DrawWhole(SDL_Surface& target, int x, int y, Pixel value) const;
    void DrawClipped(SDL_Surface& target, int x, int y, std::uint32_t value) const;

    int width_;
    int height_;
    std::vector<Run> runs_;
    // The runs placed for the pitch and pixel size of the target drawn on last, made again when
    // they change: a text's every draw onto the back surface then costs a run what a span made
    // ahead costs, with no row walked and no place worked out. Texts are drawn on the game's
    // thread only.
    mutable std::vector<PlacedRun> placed_;
    mutable std::ptrdiff_t placedPitch_ = 0;
    mutable std::size_t placedPixelSize_ = 0;
};

} // namespace pokorina
