// Renders in memory the frame that the real game shows, for the end-to-end tests to compare
// with a screenshot. Usage:
//   pokorina_render_frame SEED COIN_FILE OUT.ppm             the first idle play frame
//   pokorina_render_frame SEED COIN_FILE OUT.ppm MENU_TICKS  the menu with the overlay on,
//       MENU_TICKS ticks after F1 from that first frame
// With --full-screen first, the frame is drawn in the full screen's depth (16 bits), as the
// game shows it after Alt+F8.
#include "platform/ErrorBox.h"
#include "shell/Unit1.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    using namespace pokorina;
    const bool fullScreen = argc > 1 && std::string(argv[1]) == "--full-screen";
    if (fullScreen) {
        --argc;
        ++argv;
    }
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s [--full-screen] SEED COIN_FILE OUT.ppm [MENU_TICKS]\n",
                     argv[0]);
        return 2;
    }
    ErrorBox::CaptureWith([](const std::string&) {});
    Application application;
    FormOptions options;
    options.Backend = DisplayBackend::Memory;
    options.Sound = SoundOutput::Discarding;
    options.History = false;
    options.CoinFile = argv[2];
    options.Seed = std::strtoull(argv[1], nullptr, 10);
    TForm1 form(application, options);
    form.DXDraw1.FullScreen = fullScreen;
    form.DXDraw1.Initialize();
    while (form.Record.GameState != gsPlay) {
        form.DXTimer1Timer(1);
    }
    form.DXTimer1Timer(1);
    if (argc == 5) {
        KeyCode overlay = VK_RIGHT;
        form.FormKeyDown(overlay, ssCtrl | ssShift);
        KeyCode menu = VK_F1;
        form.FormKeyDown(menu, 0);
        for (int tick = std::atoi(argv[4]); tick > 0; --tick) {
            form.DXTimer1Timer(1);
        }
    }
    // The screen shows the back surface as it is converted to the window's 32-bit pixels.
    Surface shown =
        Surface::Create(Display::SurfaceWidth, Display::SurfaceHeight, PixelDepth::Bits32, nullptr);
    shown.CopyFrom(form.DXDraw1.BackSurface(),
                   {0, 0, Display::SurfaceWidth, Display::SurfaceHeight}, 0, 0, false);
    std::ofstream out(argv[3], std::ios::binary);
    out << "P6\n" << Display::SurfaceWidth << " " << Display::SurfaceHeight << "\n255\n";
    for (int y = 0; y < Display::SurfaceHeight; ++y) {
        for (int x = 0; x < Display::SurfaceWidth; ++x) {
            const Rgb pixel = shown.PixelAt(x, y);
            out.put(static_cast<char>(pixel.red))
                .put(static_cast<char>(pixel.green))
                .put(static_cast<char>(pixel.blue));
        }
    }
    return out ? 0 : 1;
}
