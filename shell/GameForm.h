// The game's one form, TForm1: it owns the display, the tick source, the image and wave lists,
// the sound device and the three reel strips, holds the game record and the random stream, and
// wires the game's handlers to their events. Those stay inside; the entry points, the
// simulator and the tests drive the form through its handlers and read it through its
// accessors.
#pragma once

#include "counter/DataCounter.h"
#include "game/GameRecord.h"
#include "game/RandomSource.h"
#include "game/RunStart.h"
#include "history/GameWatch.h"
#include "history/PlayHistory.h"
#include "platform/Platform.h"
#include "presentation/ReducedFlashing.h"
#include "presentation/ReelSurfaces.h"
#include "shell/TickTrace.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace pokorina {

// How the sound device is brought up.
enum class SoundOutput {
    // the system's default output, opened once the first frame is shown; without one the game
    // is silent
    Default,
    Discarding, // initialised, but every sound is discarded (headless runs)
};

// A credit, Setting and Mode given instead of the coin file (the simulator's start).
using GivenCredit = StartingCredit;

// The loudest volume, at which every sound plays as recorded; 0 is silent.
constexpr std::int32_t FullVolume = 100;

// What the player chooses, on the command line or in the settings file (PlayerChoices).
struct PlayerOptions {
    ScaleChoice Scale;
    // the top-prize celebration changes what it shows at most 3 times a second; every random
    // draw still happens as without it
    bool ReduceFlashing = false;
    std::int32_t Volume = FullVolume; // 0..FullVolume, applied to every sound
    bool History = true;              // whether the play history is kept
    // whether the data counter panel is shown beside the picture from the start (F2 switches it)
    bool DataCounter = false;
};

// The player's options, and the switches with which the tests and the simulator run the form.
struct FormOptions {
    PlayerOptions Player;
    DisplayBackend Backend = DisplayBackend::Window;
    SoundOutput Sound = SoundOutput::Default;
    // the coin file, read at creation and written at every display finalisation
    std::filesystem::path CoinFile = "Coin.dat";
    // when set, the start takes these values instead of reading the coin file, and nothing is
    // written at finalisation
    std::optional<GivenCredit> Credit;
    std::uint64_t Seed = 0;
    // the play history, appended to by every finished game and event while Player.History is set
    std::filesystem::path HistoryFile = "History.db";
    // receives the one message about a history that cannot be kept; when empty it goes to
    // standard error
    HistoryTroubleReport HistoryTrouble;
    // each entry committed as it comes (the game), or in batches (fast simulations)
    HistoryCommits HistoryCommitting = HistoryCommits::EveryEntry;
    // whether the history opens before the form's creation ends or once the first frame is
    // shown
    HistoryOpening HistoryOpens = HistoryOpening::AtOnce;
    // when set, a line for every tick goes to this file (TickTrace)
    std::optional<std::filesystem::path> TickTraceFile;
    // whose games the history keeps: the player's, or simulated ones (kept apart)
    HistoryOrigin HistoryKeeps = HistoryOrigin::Played;
    // whether the data counter is kept at all: a form that needs none leaves its tables, most
    // of a second's work, unmade
    bool KeepDataCounter = true;
};

class TForm1 {
  public:
    // Create the form: its components in order, the sound device (the default output waits for
    // the display's first frame), then FormCreate. An error of FormCreate is shown in the error
    // box after its remaining steps; the creation goes on.
    TForm1(Application& application, const FormOptions& options);
    // Destroying the form finalises the display (writing the coin file, also when a failed
    // write left it finalised) before the components go.
    ~TForm1();
    // Keep all the player has for a process that ends without taking the platform down: an
    // unfinished spin in the history, the coin file as the display's finalisation writes it,
    // and the history closed. The screen is left as it is; destroying the form afterwards
    // writes nothing again. When the last write failed (a display switch's, leaving the
    // display finalised) the credit is written all the same. An error of the coin write
    // escapes, after the history is closed: the caller reports it in the error box, or on
    // stderr when the display is gone.
    void SaveForTheEnd();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // the handlers, as the platform calls them
    void FormCreate();
    void FormKeyDown(KeyCode& key, ShiftState shift);
    void DXDraw1Initialize();
    void DXDraw1Finalize();
    void DXDraw1FirstFrame();
    void DXDraw1RestoreSurface();
    void DXTimer1Timer(int lagCount);

    // Run the message loop on the form's window, display and ticks until the application ends
    // (the desktop's and the page's entry); only a form with a window (DisplayBackend::Window).
    void Run();
    // Initialise the display as the window's first showing does, for a form driven without the
    // message loop: the simulator, the tests and the benchmarks then give keys to FormKeyDown
    // and run ticks with DXTimer1Timer.
    void Show();
    // Hand the display's frames to the session's frame report (the desktop's entry).
    void ReportFramesTo(PlatformSession& session);
    // Call step after every tick and every key the window hands the form (the page tells its
    // script the credit, state and phase).
    void AfterEachStep(const std::function<void()>& step);

    // the window, when the form has one
    Form* Window() { return window_.get(); }

    // the game record as the last tick or key left it
    const GameRecord& Record() const { return record_; }
    // the run's random stream as it stands (a copy draws what the game would draw next)
    const Pcg32Random& RandomStream() const { return randomStream_; }
    // the picture of the last frame built, on the display's back surface
    const Surface& ShownFrame() const { return DXDraw1.BackSurface(); }
    // the display, to read: its lifecycle, depth, flips and side picture
    const Display& Screen() const { return DXDraw1; }
    const ImageList& Pictures() const { return DXImageList1; }
    const ReelSurfaces& ReelStrips() const { return ReelSurface; }
    const WaveList& Sounds() const { return DXWaveList1; }
    const SoundDevice& SoundOutputDevice() const { return DXSound1; }
    const TickSource& Ticks() const { return DXTimer1; }
    // wait until the default sound output has been opened or has failed to open
    void AwaitSoundOutput() { DXSound1.AwaitOpening(); }

    // What a test changes to put the form into a state of its own before it ticks or presses
    // keys: the record, and the display (its back surface, lifecycle, full screen and frame
    // observer). The game, the simulator and the benchmarks never use it.
    struct TestSetUp {
        GameRecord& Record;
        Display& Screen;
    };
    TestSetUp SetUpForTest() { return {record_, DXDraw1}; }

    // the data counter, made with the first frame on a display that draws when it is kept;
    // null before
    counter::DataCounter* Counter() { return dataCounter_.get(); }
    // whether the data counter panel is switched on
    bool DataCounterShown() const { return dataCounterShown_; }
    // the panel as last drawn; no pixels while it is off or the display is not initialised
    const Surface& DataCounterPanel() const { return counterPanel_; }

    // Write the credit, Setting and Mode to the coin file as they stand, as the finalisation of
    // the display does when the window is closed; nothing when the start was given a credit.
    // Throws InOutError when the file cannot be written.
    void SaveCredit();
    // Moves the history file at candidate into the place of the play history, which goes on
    // there with this run's start; throws HistoryError, leaving the play history as it was,
    // unless the file holds a play history of the game's origin.
    void ReplacePlayHistory(const std::filesystem::path& candidate);

  private:
    GameRecord record_;
    Pcg32Random randomStream_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<Form> window_;
    std::unique_ptr<Display> display_;

    Display& DXDraw1;
    TickSource DXTimer1;
    ImageList DXImageList1;
    SoundDevice DXSound1;
    WaveList DXWaveList1;
    ReelSurfaces ReelSurface;

  private:
    void NewMachineTick();
    // false when the outcome draw ended the tick early
    bool PrepareTick();
    void PlayTick();
    void MenuTick();
    void PasswordTick();
    void DispatchSoundCue();
    void KeepTickInTrace();
    void MenuKeys(KeyCode& key);
    void PlayKeys(KeyCode& key);
    void NextReelBackground();
    void SwitchColourDepth();
    void SwitchFullScreen();
    void CopyCombinedColourTable();
    void OpenPlayHistory();
    void KeepFinishedGame();
    void SwitchDataCounter();
    void PlaceDataCounter();
    void DrawDataCounter();
    void RefreshDataCounter();
    counter::EarlierHistory EarlierHistoryForCounter() const;
    void KeepEventInHistory(HistoryKind kind);
    void KeepUnfinishedSpinInHistory();
    void KeepMenuItemInHistory(std::int32_t item);
    void SaveFailedCreditAgain();

    Application& application_;
    FormOptions options_;
    ReducedFlashing celebrationFlashing_;
    std::unique_ptr<PlayHistory> history_; // none while the history is off
    GameWatch gameWatch_;
    std::unique_ptr<TickTrace> tickTrace_; // none unless asked for
    std::unique_ptr<counter::DataCounter> dataCounter_;
    bool dataCounterShown_ = false;
    Surface counterPanel_;
    std::unique_ptr<TextCanvas> counterCanvas_;
    // the panel shows the estimate's figures, or waits for them
    bool counterPanelReady_ = false;
    // the last write of the coin file failed: the end of the run writes it again
    bool lastSaveFailed_ = false;
};

} // namespace pokorina
