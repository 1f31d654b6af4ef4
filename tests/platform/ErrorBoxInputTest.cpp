/*
 * Plays hand-made SDL events into ErrorBoxInput and checks what comes back: whether the box
 * closes, whether it must be drawn again, how its button looks and which events are kept for the
 * game. No real window or event queue takes part, as the window ids inside the events are all that
 * tells the box from the game. The input remembers presses from one event to the next, so the
 * order within a sequence matters, and each sequence starts with an input of its own.
 */
#include "platform/errorbox/ErrorBoxWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pokorina {
namespace {

// The two ids are arbitrary but must differ, since an event's window id decides whether it counts
// as the box's or the game's.
constexpr Uint32 boxId = 7;
constexpr Uint32 gameId = 3;
// Covers the columns 71 to 145 (71 + 75 - 1) and the rows 56 to 78 (56 + 23 - 1). The click cases
// below use these edges and the pixels just beyond them.
const Rect okButton{71, 56, 75, 23};

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint32 window = boxId, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = window;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event Down(SDL_Keycode key, Uint32 window = boxId) {
    return Key(SDL_KEYDOWN, key, window);
}

SDL_Event Up(SDL_Keycode key, Uint32 window = boxId) {
    return Key(SDL_KEYUP, key, window);
}

// SDL keeps motion and button events in different members of the event union, so the window and
// the position must go into the member that fits the type. The button argument has no effect on a
// motion.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = boxId;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.windowID = boxId;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

SDL_Event Window(Uint32 window, SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    event.window.event = what;
    return event;
}

SDL_Event Quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

// the index of the event that closes the box shown enlarged by factor, or -1
int ClosingEvent(const std::vector<SDL_Event>& events, int factor) {
    // One input takes the whole sequence, because a press only counts together with a later
    // release.
    ErrorBoxInput input(boxId, okButton, factor);
    std::vector<SDL_Event> forTheGame;
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Stops at the first event that closes the box, so an expected index also proves that none
        // of the events before it did. Events kept for the game are of no interest here and are
        // dropped with the list.
        if (input.Handle(events[i], forTheGame).close) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST(ErrorBoxInput, ClosesOnItsKeysAndClicksOnlyWhenPressedAndReleasedInTheBox) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        // For a key or a click this is 1, the release, as the press alone must leave the box open.
        // The close buttons and the request to quit need no second event and close it at 0.
        int closingEvent;
        int factor = 1; // the box's enlargement
    };
    // The click on OK goes down on the button's first pixel and up on its last, while 70 and 146
    // are the first columns outside. Enlarged three times, the first pixel starts at 71 * 3 = 213
    // and 56 * 3 = 168, and the last one ends at 145 * 3 + 2 = 437 and 78 * 3 + 2 = 236. A click
    // at (100, 60) then falls on (33, 20) of the box, which is beside the button.
    const std::vector<Case> cases = {
        {"Return", {Down(SDLK_RETURN), Up(SDLK_RETURN)}, 1},
        {"keypad Enter", {Down(SDLK_KP_ENTER), Up(SDLK_KP_ENTER)}, 1},
        {"Space", {Down(SDLK_SPACE), Up(SDLK_SPACE)}, 1},
        {"Esc", {Down(SDLK_ESCAPE), Up(SDLK_ESCAPE)}, 1},
        {"another key", {Down(SDLK_a), Up(SDLK_a), Down(SDLK_F1), Up(SDLK_F1)}, -1},
        // a key that was down before the box came up does not close it when released
        {"release alone", {Up(SDLK_RETURN), Up(SDLK_SPACE)}, -1},
        {"release of another key", {Down(SDLK_RETURN), Up(SDLK_SPACE)}, -1},
        {"release after the focus went",
         {Down(SDLK_RETURN), Window(boxId, SDL_WINDOWEVENT_FOCUS_LOST), Up(SDLK_RETURN)},
         -1},
        {"keys of the game's window", {Down(SDLK_RETURN, gameId), Up(SDLK_RETURN, gameId)}, -1},
        {"click on OK", {Mouse(SDL_MOUSEBUTTONDOWN, 71, 56), Mouse(SDL_MOUSEBUTTONUP, 145, 78)}, 1},
        {"click beside OK",
         {Mouse(SDL_MOUSEBUTTONDOWN, 70, 60), Mouse(SDL_MOUSEBUTTONUP, 100, 60)},
         -1},
        {"pressed on OK, released beside it",
         {Mouse(SDL_MOUSEBUTTONDOWN, 100, 60), Mouse(SDL_MOUSEBUTTONUP, 146, 60)},
         -1},
        {"right click on OK",
         {Mouse(SDL_MOUSEBUTTONDOWN, 100, 60, SDL_BUTTON_RIGHT),
          Mouse(SDL_MOUSEBUTTONUP, 100, 60, SDL_BUTTON_RIGHT)},
         -1},
        // clicks come in the enlarged window's pixels
        {"click on OK enlarged three times",
         {Mouse(SDL_MOUSEBUTTONDOWN, 213, 168), Mouse(SDL_MOUSEBUTTONUP, 437, 236)},
         1,
         3},
        {"click where OK would be unenlarged",
         {Mouse(SDL_MOUSEBUTTONDOWN, 100, 60), Mouse(SDL_MOUSEBUTTONUP, 100, 60)},
         -1,
         3},
        {"the box's close button", {Window(boxId, SDL_WINDOWEVENT_CLOSE)}, 0},
        {"the game's close button", {Window(gameId, SDL_WINDOWEVENT_CLOSE)}, 0},
        {"a request to quit", {Quit()}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClosingEvent(c.events, c.factor), c.closingEvent) << c.what;
    }
}

// While the box is up, the game must not act on keys or clicks, yet it must still learn what
// happened to its own window. Input is therefore dropped whichever window it came from, and so are
// the box's own window events.
TEST(ErrorBoxInput, KeepsTheGamesEventsInOrderAndTakesItsInput) {
    ErrorBoxInput input(boxId, okButton);
    std::vector<SDL_Event> forTheGame;
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    for (const SDL_Event& event :
         {Window(gameId, SDL_WINDOWEVENT_FOCUS_LOST), Down(SDLK_SPACE, gameId),
          Mouse(SDL_MOUSEMOTION, 5, 5), Window(boxId, SDL_WINDOWEVENT_EXPOSED), user,
          Window(gameId, SDL_WINDOWEVENT_EXPOSED)}) {
        // Space goes down here too, but in the game's window, so it neither closes the box nor
        // reaches the game.
        EXPECT_FALSE(input.Handle(event, forTheGame).close);
    }
    // The request to quit does two things: it closes the box and is kept, so that the game can
    // quit as well.
    EXPECT_TRUE(input.Handle(Quit(), forTheGame).close);
    // still queued when the box has closed
    input.KeepForTheGame(Up(SDLK_SPACE, gameId), forTheGame);
    // KeepForTheGame sorts events by the same rule as Handle: the key release before this line and
    // this event of the box's window are left out, the game's focus event after it is kept.
    input.KeepForTheGame(Window(boxId, SDL_WINDOWEVENT_HIDDEN), forTheGame);
    input.KeepForTheGame(Window(gameId, SDL_WINDOWEVENT_FOCUS_GAINED), forTheGame);

    std::vector<std::string> kept;
    for (const SDL_Event& event : forTheGame) {
        // Names each kept event by a word, so that a failure prints readable lists. The words
        // "input" and "other" stand for events that should not have been kept.
        kept.push_back(event.type == SDL_QUIT                               ? "quit"
                       : event.type == SDL_USEREVENT                        ? "user"
                       : event.type != SDL_WINDOWEVENT                      ? "input"
                       : event.window.event == SDL_WINDOWEVENT_FOCUS_LOST   ? "focus lost"
                       : event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? "focus gained"
                       : event.window.event == SDL_WINDOWEVENT_EXPOSED      ? "exposed"
                                                                            : "other");
        EXPECT_TRUE(event.type != SDL_WINDOWEVENT || event.window.windowID == gameId);
    }
    // Five of the ten events remain, in the order they came in.
    EXPECT_EQ(kept,
              (std::vector<std::string>{"focus lost", "user", "exposed", "quit", "focus gained"}));
}

// Whatever befalls the box's window, it is drawn again: on Wayland the frame a desktop draws
// around it (a title bar that shows the focus) is shown only with the window's next picture.
TEST(ErrorBoxInput, EveryEventOfTheBoxsWindowRedrawsIt) {
    struct Case {
        Uint32 window;
        SDL_WindowEventID event;
        bool redraw;
    };
    const Case cases[] = {
        {boxId, SDL_WINDOWEVENT_SHOWN, true},        {boxId, SDL_WINDOWEVENT_EXPOSED, true},
        {boxId, SDL_WINDOWEVENT_MOVED, true},        {boxId, SDL_WINDOWEVENT_SIZE_CHANGED, true},
        {boxId, SDL_WINDOWEVENT_RESIZED, true},      {boxId, SDL_WINDOWEVENT_RESTORED, true},
        {boxId, SDL_WINDOWEVENT_FOCUS_GAINED, true}, {boxId, SDL_WINDOWEVENT_FOCUS_LOST, true},
        {boxId, SDL_WINDOWEVENT_ENTER, true},        {boxId, SDL_WINDOWEVENT_TAKE_FOCUS, true},
        {gameId, SDL_WINDOWEVENT_EXPOSED, false},    {gameId, SDL_WINDOWEVENT_FOCUS_GAINED, false},
    };
    for (const Case& c : cases) {
        // A new input for each case, so that a redraw can only come from this one event and not
        // from a press left over from an earlier one.
        ErrorBoxInput input(boxId, okButton);
        std::vector<SDL_Event> forTheGame;
        EXPECT_EQ(input.Handle(Window(c.window, c.event), forTheGame).redraw, c.redraw)
            << "window " << c.window << " event " << static_cast<int>(c.event);
    }
}

TEST(ErrorBoxInput, TheButtonLooksPressedWhileHeldOverIt) {
    // All steps share this input, and each one starts from the state the step before it left.
    ErrorBoxInput input(boxId, okButton);
    std::vector<SDL_Event> forTheGame;
    struct Step {
        SDL_Event event;
        bool pressed;
        bool redraw;
    };
    // While the mouse button is held, the look follows the pointer: it rises outside OK and sinks
    // again on return without a new press. The release at (10, 10) comes with no motion before it,
    // so its own position counts. A redraw is due when the look changes, so moving within the
    // button or a second Space press asks for none; the exposed window needs one though the look
    // stays the same.
    const std::vector<Step> steps = {
        {Mouse(SDL_MOUSEBUTTONDOWN, 100, 60), true, true},
        {Mouse(SDL_MOUSEMOTION, 110, 62), true, false},
        {Mouse(SDL_MOUSEMOTION, 10, 10), false, true},
        {Mouse(SDL_MOUSEMOTION, 100, 60), true, true},
        {Window(boxId, SDL_WINDOWEVENT_EXPOSED), true, true},
        {Mouse(SDL_MOUSEBUTTONUP, 10, 10), false, true},
        {Down(SDLK_SPACE), true, true},
        {Down(SDLK_SPACE), true, false},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const ErrorBoxStep step = input.Handle(steps[i].event, forTheGame);
        EXPECT_EQ(input.ButtonLooksPressed(), steps[i].pressed) << "step " << i;
        EXPECT_EQ(step.redraw, steps[i].redraw) << "step " << i;
    }
}

} // namespace
} // namespace pokorina
