// Releases the text canvas when a screen's texts are done, also when a text call failed.
#pragma once

#include "platform/text/TextCanvas.h"

namespace pokorina {

class CanvasReleaseGuard {
  public:
    explicit CanvasReleaseGuard(TextCanvas& canvas) : canvas_(canvas) {}
    ~CanvasReleaseGuard() { canvas_.Release(); }
    CanvasReleaseGuard(const CanvasReleaseGuard&) = delete;
    CanvasReleaseGuard& operator=(const CanvasReleaseGuard&) = delete;

    TextCanvas& operator*() const { return canvas_; }
    TextCanvas* operator->() const { return &canvas_; }

  private:
    TextCanvas& canvas_;
};

} // namespace pokorina
