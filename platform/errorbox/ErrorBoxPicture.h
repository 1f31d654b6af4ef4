// The error box's client area drawn in memory with the game's own face: the pixels the box
// shows on the screen, so a test can compare a screenshot with them.
#pragma once

#include "platform/errorbox/ErrorBoxLayout.h"
#include "platform/surfaces/Surface.h"

#include <string>

namespace pokorina {

class FontLibrary;

// the size in points of the box's text and of its button's label
constexpr int ErrorBoxFontSize = 9;

enum class ButtonLook { Raised, Pressed };

// the box's layout for an error message (the full stop is added here) under a caption
ErrorBoxLayout ErrorBoxLayoutFor(const std::string& message, const std::string& caption,
                                 FontLibrary& fonts);

// the client area of the box as laid out, in 32-bit pixels; throws PlatformError when the stop
// icon or a surface cannot be made
Surface DrawErrorBox(const ErrorBoxLayout& layout, FontLibrary& fonts, ButtonLook look);

} // namespace pokorina
