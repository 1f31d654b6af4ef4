// The entry point of the web page: the same application and form as on the desktop, seeded from
// POKORINA_SEED, which the page takes from its address (?seed=N), the data counter shown from
// the start when POKORINA_DATA_COUNTER is set (the page sets it when the counter was shown
// the last time). A browser gives no command line. After every tick and key the page learns the
// credit, the state and the phase, and the data counter's figures whenever they change (its tests
// wait on them and compare them with pokorina-sim's); when the game ends it learns the coins the
// coin file kept. While the game runs, the page can save the credit as the close box would when it
// is hidden or closed, and put a History.db the player loads in the place of the play history.
#include "game/RandomSource.h"
#include "persistence/CoinFile.h"
#include "platform/Platform.h"
#include "platform/web/Page.h"
#include "shell/GameForm.h"
#include "shell/GameTitle.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace {

// The form while the game runs, for the page's save when it is hidden or closed.
pokorina::TForm1* runningForm = nullptr;

struct RunningForm {
    explicit RunningForm(pokorina::TForm1& form) { runningForm = &form; }
    ~RunningForm() { runningForm = nullptr; }
    RunningForm(const RunningForm&) = delete;
    RunningForm& operator=(const RunningForm&) = delete;
};

// the counter's figures, told when the run's games, the estimate's or the machine's change
void ShowCounterWhenItChanges(pokorina::TForm1& form) {
    static std::optional<std::tuple<std::int64_t, std::int64_t, bool, bool, std::int64_t>> told;
    const pokorina::counter::DataCounter* counter = form.Counter();
    if (counter == nullptr || !counter->Figures()) {
        return;
    }
    const pokorina::counter::EstimateFigures& figures = *counter->Figures();
    const pokorina::counter::MachineTally& machine = counter->Tally().Machine;
    const auto now =
        std::tuple(counter->Tally().Run.Games, figures.Estimate.Games, figures.Estimate.NewMachine,
                   counter->MachineKnown(), machine.Games);
    if (told == now) {
        return;
    }
    told = now;
    pokorina::TellPageCounter(
        {static_cast<int>(counter->Tally().Run.Games), static_cast<double>(figures.Estimate.Games),
         figures.Estimate.NewMachine, figures.Estimate.Setting.data(), figures.Estimate.Mode.data(),
         figures.Worth.Bet, static_cast<double>(figures.Worth.ThisMachine),
         static_cast<double>(figures.Worth.NewMachine), figures.Worth.NewMachineCost,
         counter->MachineKnown(), machine.SinceNewMachine, static_cast<double>(machine.Games),
         static_cast<double>(machine.TopPrizes), static_cast<double>(machine.GamesSinceTopPrize)});
}

void ShowPlayAfterEachStep(pokorina::TForm1& form) {
    auto show = [&form] {
        const pokorina::GameRecord& record = form.Record();
        pokorina::TellPagePlay(record.Coins, record.GameState, record.Phase);
        ShowCounterWhenItChanges(form);
    };
    form.AfterEachStep(show);
    show();
}

} // namespace

// Writes the coin file as the close box's end of the game would, without ending the game.
// Returns 1 when the file was written, 0 when no game runs or the file could not be written.
extern "C" EMSCRIPTEN_KEEPALIVE int pokorina_save_credit() {
    if (runningForm == nullptr) {
        return 0;
    }
    try {
        runningForm->SaveCredit();
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pokorina: the coins cannot be saved: %s\n", error.what());
        return 0;
    }
}

// Continues the play history in the file the page put beside it (History.db-loaded), which
// takes History.db's place. Returns why it was refused (in English), the play history then left
// as it was, or an empty text when the history goes on in it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pokorina_load_history() {
    static std::string refusal;
    refusal.clear();
    if (runningForm == nullptr) {
        refusal = "no game runs";
        return refusal.c_str();
    }
    try {
        // the page keeps the history where the form keeps it by default
        runningForm->ReplacePlayHistory(pokorina::FormOptions().HistoryFile.string() + "-loaded");
    } catch (const pokorina::HistoryError& error) {
        refusal = error.what();
    }
    return refusal.c_str();
}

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
    options.Player.DataCounter = std::getenv("POKORINA_DATA_COUNTER") != nullptr;
    // opened once the first frame is drawn, as on the desktop
    options.HistoryOpens = pokorina::HistoryOpening::InBackground;
    try {
        options.Seed = pokorina::SeedFromEnvironmentOrClock();
        pokorina::TForm1 Form1(application, options);
        ShowPlayAfterEachStep(Form1);
        const RunningForm running(Form1);
        Form1.Run();
    } catch (const pokorina::SeedError& error) {
        // refused as a bad command-line option is on the desktop
        pokorina::ErrorBox::Show(application.Title(), error.what());
        status = 2;
    } catch (const std::exception& error) {
        pokorina::ErrorBox::Show(application.Title(), error.what());
        status = 1;
    }
    const pokorina::CoinFileReading kept = pokorina::ReadCoinFile(options.CoinFile);
    const bool readBack = !kept.error && pokorina::CheckPasses(kept.values);
    pokorina::TellPageGameEnded(readBack, kept.values.Coins);
    return status;
}
