/*
 * Turns command-line text into the options of an in-memory game, and later that game's current
 * frame into a PPM file, by way of a 32-bit copy.
 */
#include "tests/e2e/ShownFrame.h"

#include <cstdlib>
#include <fstream>

namespace pokorina {

FormOptions InMemoryGame(const char* seed, const char* coinFile) {
    FormOptions options;
    options.Backend = DisplayBackend::Memory;
    options.Sound = SoundOutput::Discarding;
    options.Player.History = false;
    options.CoinFile = coinFile;
    // Text that does not start with a number gives seed 0, with no error.
    options.Seed = std::strtoull(seed, nullptr, 10);
    return options;
}

bool WriteShownFrame(TForm1& form, const std::string& path) {
    Surface shown =
        Surface::Create(Display::SurfaceWidth, Display::SurfaceHeight, PixelDepth::Bits32, nullptr);
    shown.CopyFrom(form.ShownFrame(), {0, 0, Display::SurfaceWidth, Display::SurfaceHeight}, 0, 0,
                   false);
    std::ofstream out(path, std::ios::binary);
    // Exactly one newline may follow the 255; the raw pixel bytes start right after it.
    out << "P6\n" << Display::SurfaceWidth << " " << Display::SurfaceHeight << "\n255\n";
    // Rows go top to bottom without padding, three bytes a pixel.
    for (int y = 0; y < Display::SurfaceHeight; ++y) {
        for (int x = 0; x < Display::SurfaceWidth; ++x) {
            const Rgb pixel = shown.PixelAt(x, y);
            out.put(static_cast<char>(pixel.red))
                .put(static_cast<char>(pixel.green))
                .put(static_cast<char>(pixel.blue));
        }
    }
    return static_cast<bool>(out);
}

} // namespace pokorina
