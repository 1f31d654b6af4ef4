// What the error box does with each event while it is up: the keys and clicks that close it,
// the look of its button, and the events it keeps for the game until it has closed.
#pragma once

#include "platform/surfaces/Surface.h"

#include <cstdint>
#include <vector>

union SDL_Event;

namespace pokorina {

struct ErrorBoxStep {
    bool close = false;  // the box is done
    bool redraw = false; // the box must be drawn again (its window changed, or its button its look)
};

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
    // order, for the game to handle after the box.
    ErrorBoxStep Handle(const SDL_Event& event, std::vector<SDL_Event>& forTheGame);
    // Sorts an event still queued when the box has closed: adds it to forTheGame unless it is
    // input or the box's own.
    void KeepForTheGame(const SDL_Event& event, std::vector<SDL_Event>& forTheGame) const;
    // whether OK looks pressed: held down by the mouse with the pointer on it, or by Space
    bool ButtonLooksPressed() const;

  private:
    bool InTheBox(const SDL_Event& event) const;
    bool OnButton(int x, int y) const;

    std::uint32_t boxId_;
    Rect button_;
    int factor_;
    std::int32_t keyHeld_ = 0; // the closing key pressed in the box, 0 when none
    bool buttonHeld_ = false;  // the left button went down on OK and is not yet up
    bool pointerOnButton_ = false;
};

} // namespace pokorina
