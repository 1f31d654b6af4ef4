#include "shell/Unit1.h"

#include "game/NewMachine.h"
#include "persistence/CoinFile.h"
#include "presentation/Catalogue.h"
#include "presentation/DataCounterPanel.h"

#include <cstdio>

namespace pokorina {

namespace {

std::unique_ptr<FontLibrary> FontsFor(DisplayBackend backend) {
    return backend == DisplayBackend::DrawingFree ? nullptr : std::make_unique<FontLibrary>();
}

std::unique_ptr<Form> WindowFor(const FormOptions& options, const std::string& caption) {
    if (options.Backend != DisplayBackend::Window) {
        return nullptr;
    }
    const bool panel = options.DataCounter && options.KeepDataCounter;
    const int width = Display::SurfaceWidth + (panel ? DataCounterPanelWidth : 0);
    return std::make_unique<Form>(caption, width, Display::SurfaceHeight, options.Scale);
}

} // namespace

TForm1::TForm1(Application& application, const FormOptions& options)
    : fonts_(FontsFor(options.Backend)), window_(WindowFor(options, application.Title())),
      display_(MakeDisplay(options.Backend, fonts_.get(), window_.get())), DXDraw1(*display_),
      DXWaveList1(DXSound1), application_(application), options_(options),
      celebrationFlashing_(options.ReduceFlashing),
      tickTrace_(options.TickTraceFile ? std::make_unique<TickTrace>(*options.TickTraceFile)
                                       : nullptr),
      dataCounterShown_(options.DataCounter && options.KeepDataCounter) {
    DXDraw1.OnInitialize = [this] { DXDraw1Initialize(); };
    DXDraw1.OnFinalize = [this] { DXDraw1Finalize(); };
    DXDraw1.OnRestoreSurface = [this] { DXDraw1RestoreSurface(); };
    DXDraw1.Images = &DXImageList1;
    DXTimer1.ActiveOnly = true;
    DXTimer1.Enabled = false;
    DXTimer1.Interval = 0;
    DXTimer1.OnTimer = [this](int lagCount) { DXTimer1Timer(lagCount); };
    AddGamePictures(DXImageList1);
    AddGameSounds(DXWaveList1);

    if (options_.Sound == SoundOutput::Discarding) {
        DXSound1.InitializeDiscarding();
        DXWaveList1.Prepare();
    } else {
        DXSound1.SetVolume(options_.Volume);
    }
    DXDraw1.OnFirstFrame = [this] { DXDraw1FirstFrame(); };

    if (window_) {
        window_->OnKeyDown = [this](KeyCode& key, ShiftState shift) { FormKeyDown(key, shift); };
        window_->OnFirstShow = [this] { DXDraw1.Initialize(); };
        window_->OnDisplayLost = [this] { SaveForTheEnd(); };
    }
    application_.Guarded([this] { FormCreate(); });
}

TForm1::~TForm1() {
    KeepUnfinishedSpinInHistory();
    application_.Guarded([this] {
        DXDraw1.Finalize();
        SaveFailedCreditAgain();
    });
}

void TForm1::SaveForTheEnd() {
    KeepUnfinishedSpinInHistory();
    try {
        DXDraw1.FinalizeWithoutScreen();
        SaveFailedCreditAgain();
    } catch (...) {
        // reported by the caller; the form's own end does not try again
        lastSaveFailed_ = false;
        history_.reset();
        throw;
    }
    history_.reset();
}

// A display switch whose save failed leaves the display finalised, so the end finalises
// nothing and would write nothing: the credit of the whole session would be lost.
void TForm1::SaveFailedCreditAgain() {
    if (lastSaveFailed_) {
        SaveCredit();
    }
}

void TForm1::CopyCombinedColourTable() {
    DXDraw1.RestoreColourTable = DXImageList1.CombinedColourTable();
    DXDraw1.ColorTable = DXDraw1.RestoreColourTable;
}

void TForm1::FormCreate() {
    Record.DiagnosticOverlay = 0;
    // Seeding comes before PlaceReelsAtStart, which is handed the stream, so that a given seed
    // covers the reels' start too.
    RandomStream.Seed(options_.Seed);
    Record.GameState = gsPrepare;
    PlaceReelsAtStart(Record, RandomStream);

    // A reading error is held back so that the record, colour table and history are set up first;
    // it is thrown at the end.
    std::optional<InOutError> loadError;
    if (options_.Credit) {
        Record.Coins = options_.Credit->Coins;
        Record.Setting = options_.Credit->Setting;
        Record.Mode = options_.Credit->Mode;
    } else {
        const CoinFileReading reading = ReadCoinFile(options_.CoinFile);
        Record.Coins = reading.values.Coins;
        Record.Setting = reading.values.Setting;
        Record.Mode = reading.values.Mode;
        Record.StoredCheck = reading.values.StoredCheck;
        loadError = reading.error;
        // A failed check costs the coins but keeps Setting and Mode; the zero then goes through
        // the StartsOnNewMachine test below.
        if (!CheckPasses(reading.values)) {
            Record.Coins = 0;
        }
    }
    if (StartsOnNewMachine(Record.Coins)) {
        Record.GameState = gsNewMachine;
    }
    for (int line = 1; line <= LineCount; ++line) {
        Record.LineLamp[line] = 2 * (line - 1);
    }
    CopyCombinedColourTable();
    // Opened after the credit is settled, so that the RunStart entry carries the coins the run
    // begins with.
    OpenPlayHistory();
    KeepEventInHistory(HistoryKind::RunStart);
    if (loadError) {
        throw *loadError;
    }
}

void TForm1::OpenPlayHistory() {
    if (!options_.History) {
        return;
    }
    HistoryTroubleReport report = options_.HistoryTrouble;
    if (!report) {
        report = [](const std::string& message) {
            std::fprintf(stderr, "pokorina: %s; the game plays on without it\n", message.c_str());
        };
    }
    history_ = std::make_unique<PlayHistory>(options_.HistoryFile, std::move(report),
                                             options_.HistoryCommitting, options_.HistoryOpens,
                                             options_.HistoryKeeps);
}

// A run that ends while the reels run or pay out leaves a game nobody saw to its end, although
// its spin start has already moved the machine.
void TForm1::KeepUnfinishedSpinInHistory() {
    if (history_ && Record.GameState == gsPlay && Record.Phase != phIdle) {
        history_->AppendUnfinishedSpin(Record.Bet, Record.Coins);
    }
}

void TForm1::KeepEventInHistory(HistoryKind kind) {
    if (history_) {
        history_->AppendEvent(kind, Record.Coins);
    }
}

// The menu items that change what the player knows at once: the fresh credit (1) and the
// password (3). A new machine is kept by its tick, the quit by the Esc step.
void TForm1::KeepMenuItemInHistory(std::int32_t item) {
    if (item == 1) {
        KeepEventInHistory(HistoryKind::FreshCredit);
    } else if (item == 3) {
        KeepEventInHistory(HistoryKind::Password);
    }
}

void TForm1::DXDraw1Initialize() {
    CreateReelSurfaces(ReelSurface, DXDraw1);
    PlaceDataCounter();
    DXTimer1.Enabled = true;
}

// What would compete with the first frame for the cores waits for it: the default sound
// output's opening (until it is open a cue waits) and the play history's (until it is open
// the entries wait).
void TForm1::DXDraw1FirstFrame() {
    if (options_.Sound == SoundOutput::Default) {
        DXSound1.InitializeInBackground([this] { DXWaveList1.Prepare(); });
    }
    if (history_) {
        history_->StartOpening();
    }
    if (fonts_ && options_.KeepDataCounter) {
        dataCounter_ = std::make_unique<counter::DataCounter>();
        DrawDataCounter();
    }
}

void TForm1::DXDraw1RestoreSurface() {
    CopyCombinedColourTable();
    // Rendering reads ReelBackStyle, so a restore after a background change redraws the strips in
    // the new style.
    RenderReelStrips(ReelSurface, DXImageList1, Record.ReelBackStyle);
}

void TForm1::DXDraw1Finalize() {
    FreeReelSurfaces(ReelSurface);
    DXDraw1.SidePicture = nullptr;
    counterCanvas_.reset();
    counterPanel_ = Surface();
    DXTimer1.Enabled = false;
    SaveCredit();
}

void TForm1::SaveCredit() {
    if (!options_.Credit) {
        lastSaveFailed_ = true; // until the write has succeeded
        WriteCoinFile(options_.CoinFile, Record.Coins, Record.Setting, Record.Mode);
        lastSaveFailed_ = false;
    }
}

} // namespace pokorina
