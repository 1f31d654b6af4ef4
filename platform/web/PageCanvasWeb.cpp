// SDL's own update of the window copies the whole picture into an image data of its own,
// making every pixel opaque in JavaScript, and puts all of it on the canvas every frame. The
// window's pixels are kept in the canvas's byte order and opaque instead, the page's image data
// is those very pixels in the module's memory, and only the rectangle that changed is put.
#include "platform/web/PageCanvas.h"

#include "platform/display/CanvasOrderCopy.h"

#include <emscripten.h>

#include <cstdint>
#include <optional>

namespace pokorina {

namespace {

// The image data views the module's memory, which is a new buffer once the memory grows, and
// the canvas's context: both are taken anew when they change. A context that was lost and is
// restored comes back cleared, and is given the whole picture again at once.
// JavaScript, left as written.
// clang-format off
EM_JS(void, PutOnCanvas, (const std::uint8_t* pixels, int width, int height, int left, int top,
                          int changedWidth, int changedHeight), {
    const canvas = Module["canvas"];
    let shown = Module["pokorinaCanvasPixels"];
    if (!shown || shown.canvas !== canvas || shown.pixels !== pixels || shown.width !== width ||
        shown.height !== height || shown.image.data.buffer !== HEAPU8.buffer) {
        const sameCanvas = shown && shown.canvas === canvas;
        shown = {canvas: canvas, context: canvas.getContext("2d"), pixels: pixels, width: width,
                 height: height, image: new ImageData(
                     new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                     width, height)};
        Module["pokorinaCanvasPixels"] = shown;
        if (!sameCanvas) {
            canvas.addEventListener("contextrestored", function () {
                const now = Module["pokorinaCanvasPixels"];
                now.image = new ImageData(new Uint8ClampedArray(
                    HEAPU8.buffer, now.pixels, now.width * now.height * 4), now.width, now.height);
                now.context.putImageData(now.image, 0, 0);
            });
        }
    }
    shown.context.putImageData(shown.image, 0, 0, left, top, changedWidth, changedHeight);
});
// clang-format on

} // namespace

void ShowOnPageCanvas(const SDL_Surface* picture, SDL_Surface* screen, int x, int y,
                      bool screenIsNew) {
    if (screenIsNew) {
        SDL_FillRect(screen, nullptr, 0xFF000000u);
    }
    const std::optional<Rect> changed = CopyChangesInCanvasOrder(picture, screen, x, y);
    const std::optional<Rect> put =
        screenIsNew ? std::optional(Rect{0, 0, screen->w, screen->h}) : changed;
    if (put) {
        PutOnCanvas(static_cast<const std::uint8_t*>(screen->pixels), screen->w, screen->h, put->x,
                    put->y, put->width, put->height);
    }
}

} // namespace pokorina
