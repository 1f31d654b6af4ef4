// In the browser a flip waits for the page's next animation frame, which comes once per
// refresh of the screen (page.js's nextFrame); meanwhile the browser handles the page's events
// and draws it. The page keeps the time of the first frame (milliseconds since it was opened)
// and counts frames.
#include "platform/FramePacer.h"

#include <emscripten.h>

namespace pokorina {

namespace {

// JavaScript, left as written.
// clang-format off
EM_ASYNC_JS(void, WaitForAnimationFrame, (), {
    if (Module["firstFrameTime"] === null) {
        Module["firstFrameTime"] = performance.now();
    }
    Module["frames"] = (Module["frames"] || 0) + 1;
    await Module["nextFrame"]();
});
// clang-format on

} // namespace

FramePacer::FramePacer(int refreshRate)
    : frequency_(1000),
      period_(frequency_ / static_cast<std::uint64_t>(refreshRate > 0 ? refreshRate : 60)) {}

void FramePacer::WaitForNextRefresh() {
    WaitForAnimationFrame();
}

} // namespace pokorina
