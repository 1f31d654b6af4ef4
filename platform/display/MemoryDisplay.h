// A display that draws into real surfaces in memory without a window: what the pixel tests
// and the frame renderer of the end-to-end tests read back.
#pragma once

#include "platform/display/Display.h"

namespace pokorina {

class MemoryDisplay : public Display {
  public:
    // fonts may be null: then no text is drawn
    explicit MemoryDisplay(FontLibrary* fonts) : Display(fonts) {}

    // the depth of the back surface in a window (tests draw in all three); full screen draws
    // in DisplaySettings' BitCount
    PixelDepth MemoryDepth = PixelDepth::Bits32;

  protected:
    PixelDepth OpenScreen() override;
};

} // namespace pokorina
