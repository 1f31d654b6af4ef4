// Where the game's window stands in the browser: SDL's canvas on the page. The page centres it
// and enlarges it by whole factors; full screen is the browser's own full screen of the whole
// page, so the canvas keeps its picture's pixels and the page goes on enlarging it.
#include "platform/window/Form.h"

#include <SDL.h>
#include <emscripten.h>

namespace pokorina {

namespace {

// JavaScript, left as written.
// clang-format off
EM_JS(void, ShowPictureSize, (int width, int height), {
    if (Module["pictureSize"]) {
        Module["pictureSize"](width, height);
    }
});

EM_JS(void, RequestPageFullScreen, (int cover), {
    const page = document.documentElement;
    if (cover && !document.fullscreenElement && page.requestFullscreen) {
        page.requestFullscreen().catch(() => {});
    } else if (!cover && document.fullscreenElement && document.exitFullscreen) {
        document.exitFullscreen().catch(() => {});
    }
});
// clang-format on

} // namespace

// The canvas holds the picture's own pixels from the start.
SDL_Rect Form::FirstPlacement() {
    scale_ = 1;
    ShowPictureSize(pictureWidth_, pictureHeight_);
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pictureWidth_, pictureHeight_};
}

void Form::Show() {
    const bool first = !shown_;
    SDL_ShowWindow(window_);
    shown_ = true;
    if (first && OnFirstShow) {
        OnFirstShow();
    }
}

// The page enlarges the canvas, so the canvas itself holds the picture's own pixels; the page
// learns its size (wider with the data counter beside it) to fit it anew.
void Form::ApplyScale() {
    scale_ = 1;
    SetClientSize(pictureWidth_, pictureHeight_);
    ShowPictureSize(pictureWidth_, pictureHeight_);
}

// A canvas has no border.
void Form::SetBorderStyle(BorderStyle) {}

// The page keeps the canvas in the middle of the browser's window.
void Form::CentreOnScreen() {}

void Form::SetCoverScreen(bool cover) {
    RequestPageFullScreen(cover ? 1 : 0);
}

// The page has no placement of its own to keep: it is always laid out afresh.
void Form::StorePlacement() {
    placement_.stored = true;
}

void Form::RestorePlacement() {
    placement_.stored = false;
}

} // namespace pokorina
