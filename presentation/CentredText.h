// Texts centred on a column of the screen, as the menu and password screens place them.
#pragma once

#include <cstdint>
#include <string>

namespace pokorina {

class TextCanvas;

// the screen's middle column, on which the menu and password screens centre their texts
constexpr std::int32_t ScreenCentreX = 160;

// the left edge of a cell `width` pixels wide centred on x = centre: centre - width div 2,
// the half rounded down (towards minus infinity)
std::int32_t CentredLeft(std::int32_t centre, std::int32_t width);

// draw a text centred on x = centre with its cell's top at y, in the canvas's current settings;
// the text's width is measured anew in the current font for every call
void TextOutCentred(TextCanvas& canvas, std::int32_t centre, std::int32_t y,
                    const std::string& text);

} // namespace pokorina
