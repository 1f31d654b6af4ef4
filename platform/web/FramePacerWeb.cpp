// In the browser a flip waits for the page's next animation frame, which comes once per
// refresh of the screen (page.js's nextFrame); meanwhile the browser handles the page's events
// and draws it. On a screen faster than 60 Hz it waits for more than one, until the tick is
// due, so the game keeps its 60 ticks a second and each refresh shows the latest tick's
// picture. The page keeps the time of the first frame (milliseconds since it was opened, when
// its picture is put on the canvas) and counts frames.
#include "platform/display/FramePacer.h"

#include <emscripten.h>

namespace pokorina {

namespace {

// The page's clock in microseconds: fine enough for the beat, whole for its arithmetic.
constexpr std::uint64_t ClockFrequency = 1000000;

// JavaScript, left as written.
// clang-format off
EM_JS(void, NoteFrameInPage, (), {
    Module["frames"] = (Module["frames"] || 0) + 1;
});

// The page is drawn at the end of the browser's next frame (after its animation frame
// callbacks), once the game has handed control back.
EM_ASYNC_JS(void, WaitUntilPageDrawn, (), {
    if (Module["firstFrameTime"] === null) {
        Module["firstFrameTime"] = performance.now();
    }
    await new Promise(function (resolve) {
        requestAnimationFrame(function () {
            setTimeout(resolve, 0);
        });
    });
});

EM_ASYNC_JS(void, WaitForAnimationFrame, (), {
    await Module["nextFrame"]();
});

EM_JS(double, PageMicroseconds, (), {
    return Math.floor(performance.now() * 1000);
});
// clang-format on

std::uint64_t Now() {
    return static_cast<std::uint64_t>(PageMicroseconds());
}

} // namespace

FramePacer::FramePacer()
    : frequency_(ClockFrequency), period_(frequency_ / static_cast<std::uint64_t>(TicksPerSecond)) {
}

void FramePacer::LetFirstFrameShow() {
    WaitUntilPageDrawn();
}

void FramePacer::WaitForNextTick() {
    NoteFrameInPage();
    // At least one refresh, so that the page is drawn and its events handled at every frame.
    do {
        WaitForAnimationFrame();
    } while (RefreshComesEarly(Now(), due_, period_));
    due_ = PlanRefreshWait(Now(), due_, period_).nextDue;
}

} // namespace pokorina
