// A rectangle of pixels: its top-left corner and its size.
#pragma once

namespace pokorina {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Rect&) const = default;
};

} // namespace pokorina
