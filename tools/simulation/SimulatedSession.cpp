/*
 * Plays games by feeding timer ticks and key presses to the form and watching its game record. The
 * constructor validates the start, turns it into form options and shows the form. PlayNextGame
 * then ticks in a loop: when the game waits for a bet PlayerActs presses the keys, and when a game
 * has paid out EndOfGame copies the record. The player's stop reason lasts for the life of the
 * session.
 */
#include "tools/simulation/SimulatedSession.h"

#include <stdexcept>

namespace pokorina::simulation {

namespace {

// Runs in the constructor's initialiser list, so a start out of range throws before the form is
// built.
FormOptions HeadlessOptions(const SessionStart& start,
                            const std::optional<SessionHistory>& history) {
    if (start.Setting < 1 || start.Setting > 8 || start.Mode < 1 || start.Mode > 8) {
        throw std::invalid_argument("Setting and Mode must lie in 1..8");
    }
    if (start.Bet < 1 || start.Bet > 5) {
        throw std::invalid_argument("the bet must lie in 1..5");
    }
    if (start.Coins < 0) {
        throw std::invalid_argument("the coins must not be negative");
    }
    FormOptions options;
    options.Backend = DisplayBackend::DrawingFree;
    options.Sound = SoundOutput::Discarding;
    options.Credit = GivenCredit{start.Coins, start.Setting, start.Mode};
    options.Seed = start.Seed;
    // Without a history this is false and the other history options keep their defaults.
    options.Player.History = history.has_value();
    if (history) {
        options.HistoryFile = history->File;
        options.HistoryTrouble = history->Trouble;
        options.HistoryCommitting = HistoryCommits::InBatches;
        options.HistoryKeeps = HistoryOrigin::Simulated;
    }
    return options;
}

} // namespace

SimulatedSession::SimulatedSession(const SessionStart& start,
                                   const std::optional<SessionHistory>& history)
    : form_(application_, HeadlessOptions(start, history)), bet_(start.Bet) {
    form_.Show();
}

bool SimulatedSession::PlayerActs() {
    const GameRecord& record = form_.Record();
    // Tested before the bet, since a negative credit is also below the bet and would be reported
    // as OutOfCoins.
    if (record.Coins < 0) {
        // Bets never take the credit below 0; only the paid coins wrapping can.
        stop_ = PlayerStop::CreditLimit;
        return false;
    }
    // A bet of 3 with 2 coins stops here before any key is pressed; with exactly 3 coins the game
    // is still played.
    if (record.Coins < bet_) {
        stop_ = PlayerStop::OutOfCoins;
        return false;
    }
    // Taken before the keys, because by the end of the game the record holds the values after the
    // Mode moves.
    settingAtSpin_ = record.Setting;
    modeAtSpin_ = record.Mode;
    for (std::int32_t coin = 0; coin < bet_; ++coin) {
        KeyCode key = VK_SPACE;
        form_.FormKeyDown(key, 0);
    }
    // A bet of 3 sends Space three times and then Enter; a bet of 5 sends five Spaces alone.
    if (bet_ < 5) {
        KeyCode key = VK_RETURN;
        form_.FormKeyDown(key, 0);
    }
    return true;
}

GameEnd SimulatedSession::EndOfGame(std::int64_t ticks) {
    const GameRecord& record = form_.Record();
    GameEnd end;
    end.Number = ++gamesEnded_;
    // The record counts its reels from 1 and the array from 0, so reel 1 goes to StopIndex[0].
    for (int reel = 1; reel <= ReelCount; ++reel) {
        end.StopIndex[static_cast<std::size_t>(reel - 1)] = record.Reels[reel].StopIndex;
    }
    end.Win = record.WinDisplay;
    end.Reach = record.Reach;
    end.Setting = record.Setting;
    end.Mode = record.Mode;
    end.Coins = record.Coins;
    end.Ticks = ticks;
    end.SettingAtSpin = settingAtSpin_;
    end.ModeAtSpin = modeAtSpin_;
    return end;
}

std::optional<GameEnd> SimulatedSession::PlayNextGame() {
    if (stop_ != PlayerStop::StillPlaying) {
        return std::nullopt;
    }
    // A reference, so the tests after a tick see what that tick changed.
    const GameRecord& record = form_.Record();
    // The ticks since the last game ended, kept here while the game runs: this loop is the
    // simulator's every tick.
    std::int64_t ticks = ticksSinceGameEnd_;
    for (;;) {
        // The state before the tick is needed to tell a game that has just ended from a form that
        // was already in gsPrepare.
        const bool playing = record.GameState == gsPlay;
        form_.DXTimer1Timer(1);
        ++ticks;
        if (record.GameState == gsPlay) {
            // The order matters: PlayerActs presses keys, so it may run only once the phase is
            // idle and no coin is bet.
            if (record.Phase == phIdle && record.Bet == 0 && !PlayerActs()) {
                ticksSinceGameEnd_ = ticks;
                return std::nullopt;
            }
        } else if (playing && record.GameState == gsPrepare) {
            // Only the payout step leads from gsPlay to gsPrepare: the game ended in this tick.
            ticksSinceGameEnd_ = 0;
            return EndOfGame(ticks);
        }
    }
}

} // namespace pokorina::simulation
