// The game's one window: a fixed-border client area showing the picture enlarged by a whole
// factor, with its caption, centred when shown, that can lose its border for full screen and
// remembers its placement.
#pragma once

#include "platform/input/Keys.h"
#include "platform/window/WindowScale.h"

#include <functional>
#include <string>

struct SDL_Rect;
struct SDL_Window;

namespace pokorina {

enum class BorderStyle { bsSingle, bsNone };

class Form {
  public:
    // Make the window, hidden until Show, for a picture of the given size shown at the chosen
    // scale; throws PlatformError when no window can be made.
    Form(const std::string& caption, int pictureWidth, int pictureHeight, ScaleChoice scale = {});
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // show the window, made at the chosen scale and centred on its screen; with the largest
    // scale that fits, sized again if its border, known only once shown, leaves less room
    void Show();
    // take the window off the screen
    void Hide();
    // size the client area for the chosen scale: the picture's size times the fixed factor, or
    // times the largest factor whose window, border included, fits the usable desktop
    void ApplyScale();
    // the width of the picture the window shows, for a picture that grows or shrinks sideways;
    // a window on the screen is sized again at the chosen scale
    void SetPictureWidth(int width);
    // the factor the last ApplyScale chose
    int Scale() const { return scale_; }
    // resize the window so its client area has this size
    void SetClientSize(int width, int height);
    void SetBorderStyle(BorderStyle style);
    // centre the window on its screen (x and y each at least 0)
    void CentreOnScreen();
    // cover the whole screen without a border, or give the screen back
    void SetCoverScreen(bool cover);
    // show or hide the mouse pointer over the window
    void ShowPointer(bool shown);
    // record the window's current placement and mark it stored
    void StorePlacement();
    // give the window its stored placement back, if one is stored, and clear the mark
    void RestorePlacement();

    // fired inside the first Show, once the window is on the screen
    std::function<void()> OnFirstShow;
    // the key-down handler: the key may be rewritten, 0 consumes it
    std::function<void(KeyCode& key, ShiftState shift)> OnKeyDown;
    // fired when the connection to the display has broken while the loop runs: keep what the
    // player has without touching the display (an error escaping it is reported on stderr);
    // the process then ends
    std::function<void()> OnDisplayLost;

  private:
    friend class SdlAccess; // the platform's own code draws into the window
    // where and how large the window is made: centred at the chosen scale, which it sets
    SDL_Rect FirstPlacement();
    // where the window stood and how large it was, kept while the game is in full screen
    struct Placement {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool stored = false;
    };

    SDL_Window* window_ = nullptr;
    int pictureWidth_;
    int pictureHeight_;
    ScaleChoice choice_;
    int scale_ = 1;
    bool shown_ = false;
    Placement placement_;
};

} // namespace pokorina
