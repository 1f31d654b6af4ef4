#include "presentation/CentredText.h"

#include "arithmetic/WrappingArithmetic.h"
#include "platform/text/TextCanvas.h"

namespace pokorina {

std::int32_t CentredLeft(std::int32_t centre, std::int32_t width) {
    // An arithmetic shift halves with rounding down, also for negative widths.
    return WrappingSub(centre, width >> 1);
}

void TextOutCentred(TextCanvas& canvas, std::int32_t centre, std::int32_t y,
                    const std::string& text) {
    canvas.TextOut(CentredLeft(centre, canvas.TextWidth(text)), y, text);
}

} // namespace pokorina
