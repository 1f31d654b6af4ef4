// Where everything in the error box goes, in the manner of a classic desktop message box: the
// stop icon on the left, the text on its right wrapped to a maximum width, the OK button at the
// bottom in the middle, and the box just large enough for them with even margins.
#pragma once

#include "platform/surfaces/Surface.h"

#include <functional>
#include <string>
#include <vector>

namespace pokorina {

// the width in pixels of a UTF-8 text in the box's font
using TextMeasure = std::function<int(const std::string& text)>;

// The text of the box broken into lines no wider than maxWidth: at line ends in the text and
// after spaces; a word wider than a line (a Japanese sentence is one word) is broken between
// its characters. Spaces where a line breaks are dropped. At most maxLines lines; a longer text
// ends in "…".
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

// The box's measures in pixels.
struct ErrorBoxMetrics {
    static constexpr int Margin = 12;        // around the contents and between icon and text
    static constexpr int IconSize = 32;      // the stop icon is square
    static constexpr int MaxTextWidth = 360; // longer lines wrap
    static constexpr int MaxLines = 20;      // keeps the box on a small screen
    static constexpr int ButtonWidth = 75;
    static constexpr int ButtonHeight = 23;
    // room the window's title bar needs beside its caption for its own buttons
    static constexpr int TitleBarButtons = 96;
};

// Lays out the box for a text as shown (full stop included) under a caption: the box is wide
// enough for its longest line and for the caption in the title bar.
ErrorBoxLayout LayOutErrorBox(const std::string& text, const std::string& caption, int lineHeight,
                              const TextMeasure& measure);

} // namespace pokorina
