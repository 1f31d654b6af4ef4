#include "tools/simulation/SimulatedSession.h"

#include <stdexcept>

namespace pokorina::simulation {

namespace {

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
    options.History = history.has_value();
    if (history) {
        options.HistoryFile = history->File;
        options.HistoryTrouble = history->Trouble;
        options.HistoryCommitting = HistoryCommits::InBatches;
    }
    return options;
}

} // namespace

SimulatedSession::SimulatedSession(const SessionStart& start,
                                   const std::optional<SessionHistory>& history)
    : form_(application_, HeadlessOptions(start, history)), bet_(start.Bet) {
    form_.DXDraw1.Initialize();
}

void SimulatedSession::Bet() {
    settingAtSpin_ = form_.Record.Setting;
    modeAtSpin_ = form_.Record.Mode;
    for (std::int32_t coin = 0; coin < bet_; ++coin) {
        KeyCode key = VK_SPACE;
        form_.FormKeyDown(key, 0);
    }
    if (bet_ < 5) {
        KeyCode key = VK_RETURN;
        form_.FormKeyDown(key, 0);
    }
}

std::optional<GameEnd> SimulatedSession::PlayNextGame() {
    const GameRecord& record = form_.Record;
    while (stop_ == PlayerStop::StillPlaying) {
        const bool playing = record.GameState == gsPlay;
        form_.DXTimer1Timer(1);
        ++ticksSinceGameEnd_;
        // Only the payout step leads from gsPlay to gsPrepare: the game ended in this tick.
        if (playing && record.GameState == gsPrepare) {
            GameEnd end;
            end.Number = ++gamesEnded_;
            for (int reel = 1; reel <= ReelCount; ++reel) {
                end.StopIndex[static_cast<std::size_t>(reel - 1)] = record.Reels[reel].StopIndex;
            }
            end.Win = record.WinDisplay;
            end.Reach = record.Reach;
            end.Setting = record.Setting;
            end.Mode = record.Mode;
            end.Coins = record.Coins;
            end.Ticks = ticksSinceGameEnd_;
            end.SettingAtSpin = settingAtSpin_;
            end.ModeAtSpin = modeAtSpin_;
            ticksSinceGameEnd_ = 0;
            return end;
        }
        if (record.GameState == gsPlay && record.Phase == phIdle && record.Bet == 0) {
            if (record.Coins < 0) {
                // Bets never take the credit below 0; only the paid coins wrapping can.
                stop_ = PlayerStop::CreditLimit;
            } else if (record.Coins < bet_) {
                stop_ = PlayerStop::OutOfCoins;
            } else {
                Bet();
            }
        }
    }
    return std::nullopt;
}

} // namespace pokorina::simulation
