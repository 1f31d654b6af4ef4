// For the platform's own code: direct access to an SDL surface's pixels, holding them while
// they are written or read, and filling them with a stored value.
#pragma once

#include <SDL.h>

namespace pokorina {

// Holds a surface locked while its pixels are read or written directly: a run-length encoded
// surface has its pixels only while locked.
class PixelAccess {
  public:
    explicit PixelAccess(SDL_Surface* surface)
        : surface_(surface), locked_(SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0) {}
    ~PixelAccess() {
        if (locked_) {
            SDL_UnlockSurface(surface_);
        }
    }
    PixelAccess(const PixelAccess&) = delete;
    PixelAccess& operator=(const PixelAccess&) = delete;

    // false when the pixels could not be decoded
    bool Ready() const { return surface_->pixels != nullptr; }

  private:
    SDL_Surface* surface_;
    bool locked_;
};

// Fill an area (null: the whole surface) with a stored value, clipped to the surface's clip
// rectangle: the pixels SDL_FillRect puts. At 8, 16 and 32 bits it is the C library's wide fill
// (one for whole rows, else one per row), as SDL's own fill writes around the cache what is read
// again at once. Nothing without pixels (hold them first).
void FillStoredValue(SDL_Surface& surface, const SDL_Rect* area, Uint32 value);

} // namespace pokorina
