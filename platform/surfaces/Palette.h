// The 256-colour palette that the 8-bit surfaces of a display share: what an index shows.
#pragma once

#include "platform/surfaces/Colour.h"

#include <cstdint>

struct SDL_Palette;

namespace pokorina {

class Palette {
  public:
    // a palette of 256 black entries; throws PlatformError when it cannot be made
    Palette();
    ~Palette();
    Palette(const Palette&) = delete;
    Palette& operator=(const Palette&) = delete;

    // set all 256 entries; every surface sharing the palette shows the new colours
    void SetColours(const ColourTable& colours);
    // a value that changes whenever the colours are set and never comes back, not even in
    // another palette
    std::uint64_t Generation() const { return generation_; }

  private:
    friend class SdlAccess; // the platform's own code hands the palette to SDL
    friend class Surface;   // an 8-bit surface shows its colours
    SDL_Palette* colours_;
    std::uint64_t generation_;
};

} // namespace pokorina
