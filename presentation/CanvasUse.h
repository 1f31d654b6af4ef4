// Releases the text canvas when a screen's texts are done, also when a text call failed.
#pragma once

#include "platform/TextCanvas.h"

namespace pokorina {

class CanvasUse {
  public:
    explicit CanvasUse(TextCanvas& canvas) : canvas_(canvas) {}
    ~CanvasUse() { canvas_.Release(); }
    CanvasUse(const CanvasUse&) = delete;
    CanvasUse& operator=(const CanvasUse&) = delete;

    TextCanvas& operator*() const { return canvas_; }
    TextCanvas* operator->() const { return &canvas_; }

  private:
    TextCanvas& canvas_;
};

} // namespace pokorina
