// What the play floor of bench/measure-presenting (MinimalPresenter.cpp --play) builds its
// frames from, taken from the game in memory with the seed and coin file the game is measured
// with: its first idle play frame (frame.ppm), the three reel strips side by side (reels.ppm,
// 150 x 480) and the reels' positions in that frame (positions: three numbers). The floor
// checks that the strips at those positions under the frame's other pixels give the frame.
// Usage: pokorina_play_floor_parts SEED COIN_FILE OUT_DIR
#include "platform/errorbox/ErrorBox.h"
#include "presentation/ReelSurfaces.h"
#include "shell/GameForm.h"
#include "tests/e2e/ShownFrame.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    using namespace pokorina;
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SEED COIN_FILE OUT_DIR\n", argv[0]);
        return 2;
    }
    ErrorBox::CaptureWith([](const std::string&) {});
    Application application;
    TForm1 form(application, InMemoryGame(argv[1], argv[2]));
    form.Show();
    while (form.Record().GameState != gsPlay) {
        form.DXTimer1Timer(1);
    }
    form.DXTimer1Timer(1);
    const std::string folder = argv[3];
    std::ofstream reels(folder + "/reels.ppm", std::ios::binary);
    reels << "P6\n" << ReelCount * ReelStripWidth << " " << ReelStripHeight << "\n255\n";
    for (int y = 0; y < ReelStripHeight; ++y) {
        for (int reel = 1; reel <= ReelCount; ++reel) {
            for (int x = 0; x < ReelStripWidth; ++x) {
                const Rgb pixel = form.ReelStrips()[reel].PixelAt(x, y);
                reels.put(static_cast<char>(pixel.red))
                    .put(static_cast<char>(pixel.green))
                    .put(static_cast<char>(pixel.blue));
            }
        }
    }
    std::ofstream positions(folder + "/positions");
    for (int reel = 1; reel <= ReelCount; ++reel) {
        positions << form.Record().Reels[reel].Position << "\n";
    }
    const bool written = WriteShownFrame(form, folder + "/frame.ppm") && reels && positions;
    if (!written) {
        std::fprintf(stderr, "%s: could not write the parts into %s\n", argv[0], argv[3]);
    }
    return written ? 0 : 1;
}
