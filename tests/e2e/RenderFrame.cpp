// Renders in memory the frame that the real game shows, for the end-to-end tests to compare
// with a screenshot. Usage:
//   pokorina_render_frame SEED COIN_FILE OUT.ppm             the first idle play frame
//   pokorina_render_frame SEED COIN_FILE OUT.ppm MENU_TICKS  the menu with the overlay on,
//       MENU_TICKS ticks after F1 from that first frame
// With --full-screen first, the frame is drawn in the full screen's depth (16 bits), as the
// game shows it after Alt+F8.
#include "platform/errorbox/ErrorBox.h"
#include "shell/GameForm.h"
#include "tests/e2e/ShownFrame.h"

#include <cstdio>
#include <cstdlib>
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
    TForm1 form(application, InMemoryGame(argv[1], argv[2]));
    form.SetUpForTest().Screen.FullScreen = fullScreen;
    form.Show();
    while (form.Record().GameState != gsPlay) {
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
    return WriteShownFrame(form, argv[3]) ? 0 : 1;
}
