// A text's glyph pixels as runs along its rows, taken once from the text rendered on a keyed
// background. Filling the runs with a colour's stored value puts the very pixels a keyed copy
// of the text rendered in that colour puts, with no surface made, mapped or encoded per colour:
// a text drawn in a new colour every frame costs what a steady one costs.
#pragma once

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
    // a run of glyph pixels: its gap after the previous run of its row (or the row's start)
    struct Run {
        int gap;
        int length;
    };
    template <class Pixel> void DrawWhole(SDL_Surface& target, int x, int y, Pixel value) const;
    void DrawClipped(SDL_Surface& target, int x, int y, std::uint32_t value) const;

    int width_;
    int height_;
    std::vector<Run> runs_;
    // where each row's runs start in runs_, and after the last row where they end
    std::vector<std::size_t> rowStarts_;
};

} // namespace pokorina
