// What the error box looks like, in the manner of a classic desktop message box: the stop icon
// on the left, the text on its right broken into lines, the OK button at the bottom in the
// middle, with even margins. It is drawn in memory with the game's own face: the pixels the box
// shows on the screen, so a test can compare a screenshot with them.
#pragma once

#include "platform/surfaces/Surface.h"

#include <functional>
#include <string>
#include <vector>

namespace pokorina {

class FontLibrary;

// the size in points of the box's text and of its button's label
constexpr int ErrorBoxFontSize = 9;

// the width in pixels of a UTF-8 text in the box's font
using TextMeasure = std::function<int(const std::string& text)>;

// The text broken into lines no wider than maxWidth: at its line ends, after its spaces (which a
// break drops), and between the characters of a word wider than a line (a Japanese sentence is
// one word). At most maxLines lines; a longer text ends in "…".
std::vector<std::string> WrapText(const std::string& text, int maxWidth, int maxLines,
                                  const TextMeasure& measure);

struct ErrorBoxLayout {
    int width = 0;  // the client area
    int height = 0; // the client area
    Rect icon;
    int textX = 0; // the top-left corner of the first line's cell
    int textY = 0;
    int lineHeight = 0;
    std::vector<std::string> lines;
    Rect button;
};

// The box for a text as shown (full stop included) under a caption: the text wrapped at 360
// pixels, the box wide enough for its longest line and for the caption in the title bar.
ErrorBoxLayout LayOutErrorBox(const std::string& text, const std::string& caption, int lineHeight,
                              const TextMeasure& measure);

// the box's layout for an error message (the full stop is added here) under a caption
ErrorBoxLayout ErrorBoxLayoutFor(const std::string& message, const std::string& caption,
                                 FontLibrary& fonts);

enum class ButtonLook { Raised, Pressed };

// the client area of the box as laid out, in 32-bit pixels; throws PlatformError when the stop
// icon or a surface cannot be made
Surface DrawErrorBox(const ErrorBoxLayout& layout, FontLibrary& fonts, ButtonLook look);

} // namespace pokorina
