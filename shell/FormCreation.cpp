// The form's creation and the start of a run (FormCreate), and the display handlers that
// bring the reel strips and the pictures with each new screen.
#include "shell/GameForm.h"

#include "game/RunStart.h"
#include "persistence/CoinFile.h"
#include "presentation/Catalogue.h"
#include "presentation/DataCounterPanel.h"

namespace pokorina {

namespace {

// Null only for the drawing-free backend; the form later tests this pointer before it makes or
// places the data counter.
std::unique_ptr<FontLibrary> FontsFor(DisplayBackend backend) {
    return backend == DisplayBackend::DrawingFree ? nullptr : std::make_unique<FontLibrary>();
}

std::unique_ptr<Form> WindowFor(const FormOptions& options, const std::string& caption) {
    if (options.Backend != DisplayBackend::Window) {
        return nullptr;
    }
    // The same condition sets dataCounterShown_ in the constructor, so the first window width and
    // the flag agree.
    const bool panel = options.Player.DataCounter && options.KeepDataCounter;
    const int width = Display::SurfaceWidth + (panel ? DataCounterPanelWidth : 0);
    return std::make_unique<Form>(caption, width, Display::SurfaceHeight, options.Player.Scale);
}

} // namespace

// Members are built in the order the class declares them: fonts and window exist before the
// display that is handed them, while options_ comes later, so the early initialisers read the
// parameter. Destruction runs backwards, so the display goes before both.
TForm1::TForm1(Application& application, const FormOptions& options)
    : fonts_(FontsFor(options.Backend)), window_(WindowFor(options, application.Title())),
      display_(MakeDisplay(options.Backend, fonts_.get(), window_.get())), DXDraw1(*display_),
      DXWaveList1(DXSound1), application_(application), options_(options),
      celebrationFlashing_(options.Player.ReduceFlashing),
      tickTrace_(options.TickTraceFile ? std::make_unique<TickTrace>(*options.TickTraceFile)
                                       : nullptr),
      dataCounterShown_(options.Player.DataCounter && options.KeepDataCounter) {
    // The display is initialised later, by the window's first showing or by Show, and finds its
    // handlers in place.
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
        DXSound1.SetVolume(options_.Player.Volume);
    }
    DXDraw1.OnFirstFrame = [this] { DXDraw1FirstFrame(); };

    if (window_) {
        window_->OnKeyDown = [this](KeyCode& key, ShiftState shift) { FormKeyDown(key, shift); };
        window_->OnFirstShow = [this] { DXDraw1.Initialize(); };
        window_->OnDisplayLost = [this] { SaveForTheEnd(); };
    }
    application_.Guarded([this] { FormCreate(); });
}

// Finalising in the body runs DXDraw1Finalize while the members it uses still exist. After
// SaveForTheEnd history_ is null and lastSaveFailed_ is false, so neither the unfinished spin nor
// the credit is kept twice.
TForm1::~TForm1() {
    KeepUnfinishedSpinInHistory();
    application_.Guarded([this] {
        DXDraw1.Finalize();
        SaveFailedCreditAgain();
    });
}

void TForm1::CopyCombinedColourTable() {
    DXDraw1.RestoreColourTable = DXImageList1.CombinedColourTable();
    DXDraw1.ColorTable = DXDraw1.RestoreColourTable;
}

void TForm1::FormCreate() {
    // StartRun is handed this stream, so the seed has to come first for a run to be repeatable.
    randomStream_.Seed(options_.Seed);
    std::optional<InOutError> loadError;
    StartingCredit credit;
    if (options_.Credit) {
        credit = {options_.Credit->Coins, options_.Credit->Setting, options_.Credit->Mode};
    } else {
        const CoinFileReading reading = ReadCoinFile(options_.CoinFile);
        // A failed check costs only the coins: a file holding 120 starts the run with 0, yet its
        // Setting and Mode are still used.
        credit = {CheckPasses(reading.values) ? reading.values.Coins : 0, reading.values.Setting,
                  reading.values.Mode};
        record_.StoredCheck = reading.values.StoredCheck;
        loadError = reading.error;
    }
    StartRun(record_, randomStream_, credit);
    CopyCombinedColourTable();
    OpenPlayHistory();
    KeepEventInHistory(HistoryKind::RunStart);
    // The read error is held back until the run has started and its start has been handed to the
    // history; thrown at the read, it would skip both.
    if (loadError) {
        throw *loadError;
    }
}

void TForm1::DXDraw1Initialize() {
    CreateReelSurfaces(ReelSurface, DXDraw1);
    PlaceDataCounter();
    // Ticks begin once the strips exist, and DXDraw1Finalize stops them again.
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
    // The counter reads the history, so it is made after the opening has been started. With the
    // panel off there is no canvas and DrawDataCounter draws nothing.
    if (fonts_ && options_.KeepDataCounter) {
        dataCounter_ =
            std::make_unique<counter::DataCounter>(record_.Coins, EarlierHistoryForCounter());
        DrawDataCounter();
    }
}

void TForm1::DXDraw1RestoreSurface() {
    CopyCombinedColourTable();
    // Reads ReelBackStyle afresh, so a style changed before a restore shows in the new strips.
    RenderReelStrips(ReelSurface, DXImageList1, record_.ReelBackStyle);
}

} // namespace pokorina
