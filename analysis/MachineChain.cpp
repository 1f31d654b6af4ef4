#include "analysis/MachineChain.h"

#include "analysis/DrawEnumerator.h"
#include "game/GameRecord.h"
#include "game/RandomStream.h"
#include "game/SpinStart.h"

#include <stdexcept>

namespace pokorina::analysis {

namespace {

// The win of the top prize, the only win of 200 coins.
constexpr std::int32_t TopPrizeWin = 200;

// A record as the bet leaves it just before StartSpin.
GameRecord RecordBeforeSpin(std::int32_t setting, std::int32_t mode, std::int32_t bet,
                            const StopTriple& stops) {
    GameRecord record;
    record.GameState = gsPlay;
    record.Phase = phIdle;
    record.Setting = setting;
    record.Mode = mode;
    record.Bet = bet;
    for (int reel = 1; reel <= ReelCount; ++reel) {
        record.Reels[reel].StopIndex = stops[static_cast<std::size_t>(reel - 1)];
    }
    return record;
}

// Mode down compares a Random(1000) with (Setting + 7) * bet, for the Setting in force at the
// draw, which the three-4s redraw of the same spin start may just have changed.
constexpr std::int32_t ModeDownRange = 1000;

// The spin start's draws, walked by an enumerator with the values that act alike counted
// once. A Random(1000) needs the classes of the Setting at the draw, so it is asked of the
// enumerator as an equally likely value of a range (Setting + 8) times as large, whose classes
// are registered per Setting and map back by division. The larger ranges (9000..16000) are
// bounds StartSpin does not draw itself.
class SpinDraws final : public RandomSource {
  public:
    SpinDraws(DrawEnumerator& enumerator, std::int32_t bet) : enumerator_(enumerator) {
        enumerator.GroupValues(200, {0});           // the reel-3 tell only nudges
        enumerator.GroupValues(3, {0});             // the top prize's nudge
        enumerator.GroupValues(10, {0, 8});         // three 4s in Mode 1: redraw below 8
        enumerator.GroupValues(100, {0, bet});      // Mode up below the bet
        enumerator.GroupValues(5000, {0, bet + 1}); // Mode 1 for 0..bet
        for (std::int32_t setting = 1; setting <= SettingCount; ++setting) {
            const std::int32_t scale = ScaleOf(setting);
            // Mode 8 on 0, Mode down below the threshold
            enumerator.GroupValues(ModeDownRange * scale, {0, scale, (setting + 7) * bet * scale});
        }
    }

    // the record whose StartSpin draws next: its Setting chooses the classes of Random(1000)
    void Serve(const GameRecord& record) { record_ = &record; }

    std::int32_t Random(std::int32_t n) override {
        if (n != ModeDownRange) {
            return enumerator_.Random(n);
        }
        const std::int32_t scale = ScaleOf(record_->Setting);
        return enumerator_.Random(ModeDownRange * scale) / scale;
    }

  private:
    static std::int32_t ScaleOf(std::int32_t setting) { return setting + 8; }

    DrawEnumerator& enumerator_;
    const GameRecord* record_ = nullptr;
};

} // namespace

long double ToExtended(const ExactFraction& fraction) {
    return static_cast<long double>(fraction.Numerator()) /
           static_cast<long double>(fraction.Denominator());
}

AllModeOutcomes EnumerateAllModes() {
    AllModeOutcomes all;
    for (std::int32_t mode = 1; mode <= ModeCount; ++mode) {
        all[static_cast<std::size_t>(mode - 1)] = EnumerateAcceptedOutcomes(mode);
    }
    return all;
}

std::array<ModeWin, ModeCount> ModeWinsOfBet(const AllModeOutcomes& outcomes, std::int32_t bet) {
    if (bet < 1 || bet > 5) {
        throw std::invalid_argument("the bet must lie in 1..5");
    }
    // The win is settled by the stop indices and the bet alone, whatever StartSpin draws.
    Pcg32Random anyDraws;
    std::array<ModeWin, ModeCount> wins{};
    for (const ModeOutcomes& mode : outcomes) {
        ModeWin& win = wins[static_cast<std::size_t>(mode.Mode - 1)];
        for (const AcceptedOutcome& outcome : mode.Outcomes) {
            GameRecord record = RecordBeforeSpin(1, mode.Mode, bet, outcome.Stops);
            StartSpin(record, anyDraws);
            win.ExpectedWin +=
                outcome.Chance * ExactFraction(static_cast<std::uint64_t>(record.Payout), 1);
            if (record.Payout == TopPrizeWin) {
                win.TopPrizeChance += outcome.Chance;
            }
        }
    }
    return wins;
}

BetChain BuildBetChain(const AllModeOutcomes& outcomes, std::int32_t bet) {
    BetChain chain;
    chain.Bet = bet;
    chain.PerMode = ModeWinsOfBet(outcomes, bet);

    DrawEnumerator enumerator;
    SpinDraws draws(enumerator, bet);
    for (std::int32_t setting = 1; setting <= SettingCount; ++setting) {
        for (const ModeOutcomes& mode : outcomes) {
            const int from = StateOf(setting, mode.Mode);
            StateVector& row = chain.Transition[static_cast<std::size_t>(from)];
            for (const AcceptedOutcome& outcome : mode.Outcomes) {
                const GameRecord before = RecordBeforeSpin(setting, mode.Mode, bet, outcome.Stops);
                const long double chance = ToExtended(outcome.Chance);
                enumerator.ForEachBranch([&](RandomSource&) {
                    GameRecord record = before;
                    draws.Serve(record);
                    StartSpin(record, draws);
                    row[static_cast<std::size_t>(StateOf(record.Setting, record.Mode))] +=
                        chance * ToExtended(enumerator.BranchProbability());
                });
            }
            const ModeWin& win = chain.PerMode[static_cast<std::size_t>(mode.Mode - 1)];
            chain.ExpectedWin[static_cast<std::size_t>(from)] = ToExtended(win.ExpectedWin);
            chain.TopPrizeChance[static_cast<std::size_t>(from)] = ToExtended(win.TopPrizeChance);
        }
    }
    return chain;
}

} // namespace pokorina::analysis
