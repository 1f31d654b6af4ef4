// The entry point of the web page: the same application and form as on the desktop, seeded from
// POKORINA_SEED, which the page takes from its address (?seed=N). A browser gives no command
// line. After every tick and key the page learns the credit, the state and the phase (its tests
// wait on them); when the game ends it learns the coins the coin file kept.
#include "game/RandomSource.h"
#include "persistence/CoinFile.h"
#include "platform/Platform.h"
#include "shell/GameTitle.h"
#include "shell/Unit1.h"

#include <emscripten.h>

#include <exception>
#include <memory>

namespace {

// JavaScript, left as written.
// clang-format off
EM_JS(void, ShowPlay, (int coins, int gameState, int phase), {
    Module["pokorinaPlay"] = {coins: coins, gameState: gameState, phase: phase};
});

// kept is 0 when the coin file could not be read back or fails its check
EM_JS(void, TellGameEnded, (int kept, int coins), {
    if (Module["onGameEnded"]) {
        Module["onGameEnded"](kept ? coins : null);
    }
});
// clang-format on

void ShowPlayAfterEachStep(pokorina::TForm1& form) {
    auto show = [&form] { ShowPlay(form.Record.Coins, form.Record.GameState, form.Record.Phase); };
    auto tick = form.DXTimer1.OnTimer;
    form.DXTimer1.OnTimer = [tick, show](int lagCount) {
        tick(lagCount);
        show();
    };
    auto key = form.Window()->OnKeyDown;
    form.Window()->OnKeyDown = [key, show](pokorina::KeyCode& code, pokorina::ShiftState shift) {
        key(code, shift);
        show();
    };
    show();
}

} // namespace

int main() {
    pokorina::Application application;
    application.SetTitle(pokorina::GameTitle);
    std::unique_ptr<pokorina::PlatformSession> platform;
    try {
        platform = std::make_unique<pokorina::PlatformSession>();
    } catch (const pokorina::PlatformError& error) {
        pokorina::ErrorBox::Show(application.Title(), error.what());
        return 1;
    }
    int status = 0;
    pokorina::FormOptions options;
    try {
        options.Seed = pokorina::SeedFromEnvironmentOrClock();
        pokorina::TForm1 Form1(application, options);
        ShowPlayAfterEachStep(Form1);
        application.Run(*Form1.Window(), Form1.DXDraw1, Form1.DXTimer1);
    } catch (const std::exception& error) {
        pokorina::ErrorBox::Show(application.Title(), error.what());
        status = 1;
    }
    const pokorina::CoinFileReading kept = pokorina::ReadCoinFile(options.CoinFile);
    const bool readBack = !kept.error && pokorina::CheckPasses(kept.values);
    TellGameEnded(readBack ? 1 : 0, kept.values.Coins);
    return status;
}
