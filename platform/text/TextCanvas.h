// The text canvas of the back surface. Its settings persist from one text call to the next,
// across ticks and screens; a new canvas, made with every new back surface, starts with the
// desktop's defaults.
#pragma once

#include "platform/surfaces/Colour.h"

#include <string>

namespace pokorina {

class FontLibrary;
class Surface;

enum class BrushStyle { bsSolid, bsClear };
using enum BrushStyle;

class TextCanvas {
  public:
    // the default size of a new canvas's font, in points
    static constexpr int DefaultFontSize = 8;

    // a canvas on a surface; fonts may be null for a drawing-free display (no text is drawn
    // and every text is 0 pixels wide)
    TextCanvas(Surface& surface, FontLibrary* fonts) : surface_(surface), fonts_(fonts) {}

    int FontSize = DefaultFontSize;
    ColourValue FontColour = clWindowText;
    BrushStyle Brush = bsSolid;
    ColourValue BrushColour = clWhite;

    // width in pixels of a text in the current font
    int TextWidth(const std::string& text);
    // draw a text with its cell's top-left corner at (x, y); a solid brush fills the cell first
    void TextOut(int x, int y, const std::string& text);
    // whether text calls can put pixels anywhere: false without fonts or pixels, where every
    // text call only takes up the canvas
    bool Draws() const;
    // end the use of the canvas for this frame; the settings stay for the next text call
    void Release() { inUse_ = false; }
    // whether a text call has taken up the canvas since the last release
    bool InUse() const { return inUse_; }

  private:
    Surface& surface_;
    FontLibrary* fonts_;
    bool inUse_ = false;
};

} // namespace pokorina
