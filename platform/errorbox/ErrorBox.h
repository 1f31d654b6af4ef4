// The error box: how an error that escapes a handler, a tick or the message loop is shown to
// the player. The text gets a full stop when its last character sorts after ".".
#pragma once

#include <functional>
#include <string>

namespace pokorina {

class Form;

// the text the error box shows for an error message
std::string ErrorBoxText(const std::string& message);

// Shows the error box (the application's title as caption, a stop icon, the text, an OK
// button), drawn with the game's own face, and writes the same line to stderr. Without the
// game's face it falls back to SDL's own message box. Tests may capture the boxes instead.
class ErrorBox {
  public:
    using Capture = std::function<void(const std::string& text)>;

    // show an error to the player under a caption; returns after the box is closed; never throws
    static void Show(const std::string& caption, const std::string& message);
    // route boxes to a capture function instead of the screen (an empty one restores the screen)
    static void CaptureWith(Capture capture);
    // the game's window, whose whole-pixel scale the boxes are drawn at from now on (none: 1)
    static void BelongTo(const Form* gameWindow);
};

} // namespace pokorina
