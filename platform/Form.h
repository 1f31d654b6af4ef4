// The game's one window: a fixed-border 320 x 240 client area with its caption, centred when
// shown, that can lose its border for full screen and remembers its placement.
#pragma once

#include "platform/Keys.h"

#include <functional>
#include <string>

struct SDL_Window;

namespace pokorina {

enum class BorderStyle { bsSingle, bsNone };

// where the window stood and how large it was, kept while the game is in full screen
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool stored = false;
};

class Form {
  public:
    // make the window, hidden until Show; throws PlatformError when no window can be made
    Form(const std::string& caption, int clientWidth, int clientHeight);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    SDL_Window* Window() const { return window_; }
    std::uint32_t WindowId() const;

    // show the window, centred on its screen the first time
    void Show();
    bool Shown() const { return shown_; }
    // resize the window so its client area has this size
    void SetClientSize(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetBorderStyle(BorderStyle style);
    BorderStyle Border() const { return border_; }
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
    const WindowPlacement& Placement() const { return placement_; }

    // fired inside the first Show, once the window is on the screen
    std::function<void()> OnFirstShow;
    // the key-down handler: the key may be rewritten, 0 consumes it
    std::function<void(KeyCode& key, ShiftState shift)> OnKeyDown;

  private:
    SDL_Window* window_ = nullptr;
    bool shown_ = false;
    BorderStyle border_ = BorderStyle::bsSingle;
    WindowPlacement placement_;
};

} // namespace pokorina
