// Renders in memory the error box that the real game shows for a message under a caption, for
// the end-to-end tests to compare with a screenshot of the box's client area. Usage:
//   pokorina_render_error_box CAPTION MESSAGE OUT.ppm
#include "platform/errorbox/ErrorBoxPicture.h"
#include "platform/text/FontLibrary.h"

#include <cstdio>
#include <exception>
#include <fstream>

int main(int argc, char** argv) {
    using namespace pokorina;
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s CAPTION MESSAGE OUT.ppm\n", argv[0]);
        return 2;
    }
    try {
        FontLibrary fonts;
        const Surface box =
            DrawErrorBox(ErrorBoxLayoutFor(argv[2], argv[1], fonts), fonts, ButtonLook::Raised);
        std::ofstream out(argv[3], std::ios::binary);
        out << "P6\n" << box.Width() << " " << box.Height() << "\n255\n";
        for (int y = 0; y < box.Height(); ++y) {
            for (int x = 0; x < box.Width(); ++x) {
                const Rgb pixel = box.PixelAt(x, y);
                out.put(static_cast<char>(pixel.red))
                    .put(static_cast<char>(pixel.green))
                    .put(static_cast<char>(pixel.blue));
            }
        }
        return out ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
}
