// For the platform's own code: the error box on the screen, a small window of its own over the
// game's window with its own event loop, so nothing of the game runs until the player closes
// it. ErrorBoxWindow.cpp makes the window (a page's ErrorBoxWindowWeb.cpp shows the box in the
// page); ErrorBoxInput.cpp holds the loop and says what each event does, the same on both.
#pragma once

#include "platform/surfaces/Surface.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

union SDL_Event;

namespace pokorina {

class FontLibrary;
class Form;
struct ErrorBoxLayout;

// Shows the box for an error message (the full stop is added) under a caption and returns once
// it has closed (ErrorBoxInput). The box is centred over the game's window when that has the
// keyboard focus, else over the screen, and hands the focus back when it closes; it is drawn at
// the game window's whole-pixel scale as far as the screen holds it (without one at 1). A quit
// signal (QuitSignals) closes it too, for the game's loop to see. Throws PlatformError when the
// window cannot be made or would not be seen (SDL's dummy and offscreen drivers).
void RunErrorBoxWindow(const std::string& caption, const std::string& message, FontLibrary& fonts,
                       const Form* gameWindow);

struct ErrorBoxStep {
    bool close = false;  // the box is done
    bool redraw = false; // the box must be drawn again (its window changed, or its button its look)
};

// What the box does with each event while it is up: the keys and clicks that close it, the look
// of its button, and the events it keeps for the game until it has closed.
class ErrorBoxInput {
  public:
    // the input of the box's window, whose picture, enlarged by factor, has its OK button at
    // button
    ErrorBoxInput(std::uint32_t boxWindowId, Rect button, int factor = 1)
        : boxId_(boxWindowId), button_(button), factor_(factor) {}

    // Handles one event. The box closes on Return, Enter, Space or Esc pressed and released in
    // it, on a left click that goes down and up on OK, on its close button, and on a request to
    // quit or the game's close button. Keys, pointer and touch are taken from the game while
    // the box is up; every other event that is not the box's own is added to forTheGame, in
    // order, for the game to handle after the box (a request to quit among them).
    ErrorBoxStep Handle(const SDL_Event& event, std::vector<SDL_Event>& forTheGame);
    // Sorts an event still queued when the box has closed: adds it to forTheGame unless it is
    // input or the box's own.
    void KeepForTheGame(const SDL_Event& event, std::vector<SDL_Event>& forTheGame) const;
    // whether OK looks pressed: held down by the mouse with the pointer on it, or by Space
    bool ButtonLooksPressed() const;

  private:
    bool OnButton(int x, int y) const;

    std::uint32_t boxId_;
    Rect button_;
    int factor_;
    std::int32_t keyHeld_ = 0; // the closing key pressed in the box, 0 when none
    bool buttonHeld_ = false;  // the left button went down on OK and is not yet up
    bool pointerOnButton_ = false;
};

// The box's loop, the same in a window and in a page: shows the box as laid out, raised, then
// each event that nextEvent gives (until it gives none) to input, showing the box again when it
// must be redrawn, until it closes. Returns, in order, the game's events from then and those
// still queued, for the caller to queue again once the box is gone.
std::vector<SDL_Event> RunErrorBoxLoop(const ErrorBoxLayout& layout, FontLibrary& fonts,
                                       ErrorBoxInput& input,
                                       const std::function<bool(SDL_Event& event)>& nextEvent,
                                       const std::function<void(const Surface& picture)>& show);

} // namespace pokorina
