// The game record: every variable of the game, one instance for the whole run.
// Plain data; every step of the game reads and writes it directly.
#pragma once

#include <array>
#include <cstdint>

namespace pokorina {

// A fixed-size array indexed from 1, as the game numbers reels, lines and lamps.
template <typename T, int Count> struct NumberedFromOne {
    std::array<T, Count> items{};

    T& operator[](int number) { return items.at(static_cast<std::size_t>(number - 1)); }
    const T& operator[](int number) const { return items.at(static_cast<std::size_t>(number - 1)); }
    bool operator==(const NumberedFromOne&) const = default;
};

// GameState values.
enum : std::uint8_t {
    gsNewMachine = 0,
    gsPrepare = 1,
    gsPlay = 2,
    gsMenu = 3,
    gsPassword = 4,
};

// Phase values; Phase has a meaning in gsPlay only.
enum : std::int32_t {
    phIdle = 0,
    phStop1 = 1,
    phStop2 = 2,
    phStop3 = 3,
    phSettle = 4,
    phJudge = 5,
    phPayout = 6,
};

// Motion states of a reel.
enum : std::int32_t {
    rmIdle = 0,
    rmAccelerating = 1,
    rmFullSpeed = 2,
    rmStopping = 3,
    rmStopped = 4,
};

// Sound cues; cue c plays sound item c - 1 (assets/manifest.txt lists each cue's sound, and the
// build holds this numbering to it). 0 means no cue is pending.
enum : std::int32_t {
    cueNone = 0,
    cueBet = 1,
    cueStart = 2,
    cueWin = 3,
    cueFive = 4,
    cueReach = 5,
    cueTopReach = 6,
    cueTopPrize = 7,
    cueMenu = 8,
    cueStop1 = 9,
    cueStop2 = 10,
    cueStop3 = 11,
};

constexpr int ReelCount = 3;
constexpr int LineCount = 5;

// the top prize: three top symbols on a line pay it, and no other line pays as much
constexpr std::int32_t TopPrizeWin = 200;

// One reel. Fields in the order the game keeps them.
struct TReel {
    std::int32_t Speed = 0;          // pixels per tick; 0 when standing
    std::int32_t Motion = rmIdle;    // rmIdle..rmStopped
    std::int32_t Position = 0;       // strip row shown at the top of the window, 30..309
    std::int32_t StopIndex = 0;      // 0..6 as drawn, 1..7 after the reel set-up
    std::int32_t TargetPosition = 0; // 40 * StopIndex - 10
    std::int32_t StopTime = 0;       // FrameCount after which the reel is ordered to stop
    std::int32_t MenuScroll = 0;     // scroll offset on the menu screen, 0..280

    bool operator==(const TReel&) const = default;
};

struct GameRecord {
    std::uint8_t GameState = gsNewMachine;
    std::int32_t Coins = 0;
    std::int32_t Bet = 0;
    std::int32_t LastBet = 0;
    std::int32_t Phase = phIdle;
    std::int32_t FrameCount = 0;
    std::int32_t WinDisplay = 0;
    std::int32_t Payout = 0;
    std::int32_t Setting = 0;
    std::int32_t Mode = 0;
    std::int32_t Reach = 0;
    std::int32_t StoredCheck = 0;
    std::int32_t BonusFlash = 0;
    std::int32_t MenuCursor = 0;
    std::int32_t PassCoins = 0;
    std::int32_t SoundCue = cueNone;
    std::int32_t ReelBackStyle = 0;
    std::uint8_t DiagnosticOverlay = 0;
    NumberedFromOne<std::int32_t, LineCount> LineLamp;
    NumberedFromOne<std::int32_t, LineCount> LineWon;
    NumberedFromOne<TReel, ReelCount> Reels;

    bool operator==(const GameRecord&) const = default;
};

} // namespace pokorina
