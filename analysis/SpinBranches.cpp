#include "analysis/SpinBranches.h"

#include "analysis/DrawEnumerator.h"
#include "game/GameRecord.h"
#include "game/RandomSource.h"
#include "game/ReelMotion.h"
#include "game/SpinStart.h"

#include <map>
#include <stdexcept>
#include <tuple>

namespace pokorina::analysis {

namespace {

// The draws of StartSpin whose later draws follow the line evaluation's; they are the same
// for every game (the reel-3 tell, Mode down, Mode up, Mode 8, Mode 1).
constexpr std::size_t SpinTailDraws = 5;

// Answers every draw with its largest value and notes the bounds: a top prize's nudge is not
// taken, three 4s in Mode 1 keep Mode 1, so every special line of the game draws.
class BoundRecorder final : public RandomSource {
  public:
    std::int32_t Random(std::int32_t n) override {
        bounds.push_back(n);
        return n - 1;
    }
    std::vector<std::int32_t> bounds;
};

constexpr std::int32_t ModeDownRange = 1000;

// The spin start's draws walked by an enumerator, values that act alike for what the player
// sees and for where the machine goes counted once. Random(1000) is compared with a bound
// that depends on the Setting at the draw, which three 4s may just have redrawn: it is asked of
// the enumerator as a range (Setting + 8) times as large, whose classes are registered per
// Setting and map back by division.
class ObservableSpinDraws final : public RandomSource {
  public:
    ObservableSpinDraws(DrawEnumerator& enumerator, std::int32_t bet) : enumerator_(enumerator) {
        enumerator.GroupValues(200, {0, 1});        // the reel-3 tell nudges on 0
        enumerator.GroupValues(3, {0, 2});          // the top prize nudges below 2
        enumerator.GroupValues(10, {0, 8});         // three 4s in Mode 1: redraw below 8
        enumerator.GroupValues(100, {0, bet});      // Mode up below the bet
        enumerator.GroupValues(5000, {0, bet + 1}); // Mode 1 for 0..bet
        for (std::int32_t setting = 1; setting <= SettingCount; ++setting) {
            const std::int32_t scale = ScaleOf(setting);
            enumerator.GroupValues(ModeDownRange * scale, {0, scale, (setting + 7) * bet * scale});
        }
    }

    void DrawFor(const GameRecord& record) { record_ = &record; }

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

GameRecord RecordBeforeSpin(std::int32_t setting, std::int32_t mode, std::int32_t bet,
                            const StopTriple& stops) {
    if (bet < 1 || bet > 5) {
        throw std::invalid_argument("the bet must lie in 1..5");
    }
    GameRecord record;
    record.GameState = gsPlay;
    record.Phase = phIdle;
    record.Setting = setting;
    record.Mode = mode;
    record.Bet = bet;
    for (int reel = 1; reel <= ReelCount; ++reel) {
        const std::int32_t stop = stops[static_cast<std::size_t>(reel - 1)];
        if (stop < 1 || stop > 7) {
            throw std::invalid_argument("a stop index must lie in 1..7");
        }
        record.Reels[reel].StopIndex = stop;
        record.Reels[reel].Position = LowestPosition;
    }
    return record;
}

SpinResult ClassifySpin(std::int32_t bet, const StopTriple& stops) {
    GameRecord record = RecordBeforeSpin(1, 1, bet, stops);
    BoundRecorder recorder;
    StartSpin(record, recorder);
    SpinResult result;
    result.Class.Bet = bet;
    result.Class.LineDraws.assign(recorder.bounds.begin(),
                                  recorder.bounds.end() - static_cast<long>(SpinTailDraws));
    result.Reach = record.Reach;
    result.Payout = record.Payout;
    return result;
}

SpinBranchesByState EnumerateSpinBranches(std::int32_t bet, const StopTriple& stops) {
    SpinBranchesByState branches;
    for (int state = 0; state < StateCount; ++state) {
        branches[static_cast<std::size_t>(state)] = EnumerateSpinBranchesFrom(state, bet, stops);
    }
    return branches;
}

std::vector<SpinBranch> EnumerateSpinBranchesFrom(int state, std::int32_t bet,
                                                  const StopTriple& stops) {
    if (state < 0 || state >= StateCount) {
        throw std::invalid_argument("a state must lie in 0..63");
    }
    DrawEnumerator enumerator;
    ObservableSpinDraws draws(enumerator, bet);
    const GameRecord before =
        RecordBeforeSpin(state / ModeCount + 1, state % ModeCount + 1, bet, stops);
    std::map<std::tuple<bool, bool, int>, ExactFraction> merged;
    enumerator.ForEachBranch([&](RandomSource&) {
        GameRecord record = before;
        draws.DrawFor(record);
        StartSpin(record, draws);
        merged[{record.Reels[2].Position != before.Reels[2].Position,
                record.Reels[3].Position != before.Reels[3].Position,
                StateOf(record.Setting, record.Mode)}] += enumerator.BranchProbability();
    });
    std::vector<SpinBranch> list;
    for (const auto& [key, chance] : merged) {
        list.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), chance});
    }
    return list;
}

const SpinBranchesByState& SpinBranchCache::Of(const SpinClass& spinClass,
                                               const StopTriple& stops) {
    while (WalkNextState(spinClass, stops)) {
    }
    return byClass_.find(spinClass)->second.Branches;
}

bool SpinBranchCache::WalkNextState(const SpinClass& spinClass, const StopTriple& stops) {
    Walked& walked = byClass_[spinClass];
    if (walked.States == StateCount) {
        return false;
    }
    walked.Branches[static_cast<std::size_t>(walked.States)] =
        EnumerateSpinBranchesFrom(walked.States, spinClass.Bet, stops);
    ++walked.States;
    return true;
}

StateMatrix SpinTransitions(const AllModeOutcomes& outcomes, std::int32_t bet,
                            SpinBranchCache& branches) {
    SpinTransitionSum sum(bet);
    while (sum.AddNext(outcomes, branches)) {
    }
    return sum.Transition();
}

SpinTransitionSum::SpinTransitionSum(std::int32_t bet) : bet_(bet) {
    if (bet < 1 || bet > 5) {
        throw std::invalid_argument("the bet must lie in 1..5");
    }
}

bool SpinTransitionSum::AddNext(const AllModeOutcomes& outcomes, SpinBranchCache& branches) {
    while (mode_ < outcomes.size() && outcome_ == outcomes[mode_].Outcomes.size()) {
        ++mode_;
        outcome_ = 0;
    }
    if (mode_ == outcomes.size()) {
        return false;
    }
    const ModeOutcomes& mode = outcomes[mode_];
    const AcceptedOutcome& outcome = mode.Outcomes[outcome_];
    if (!class_) {
        class_ = ClassifySpin(bet_, outcome.Stops).Class;
    }
    if (branches.WalkNextState(*class_, outcome.Stops)) {
        return true;
    }
    const SpinBranchesByState& branchesOfOutcome = branches.Of(*class_, outcome.Stops);
    const long double chance = ToExtended(outcome.Chance);
    for (std::int32_t setting = 1; setting <= SettingCount; ++setting) {
        const auto from = static_cast<std::size_t>(StateOf(setting, mode.Mode));
        for (const SpinBranch& branch : branchesOfOutcome[from]) {
            transition_[from][static_cast<std::size_t>(branch.To)] +=
                chance * ToExtended(branch.Chance);
        }
    }
    class_.reset();
    ++outcome_;
    return true;
}

ExactFraction CrawlChance(std::int32_t reach, std::int32_t payout, bool crawled) {
    DrawEnumerator enumerator;
    ExactFraction chance;
    enumerator.ForEachBranch([&](RandomSource& random) {
        GameRecord record;
        record.GameState = gsPlay;
        record.Phase = phStop2;
        record.Reach = reach;
        record.Payout = payout;
        record.Reels[2].StopTime = -1; // reel 2 is ordered to stop in this call
        record.Reels[3].Speed = 10;
        StopSchedule(record, random);
        if ((record.Reels[3].Speed == 1) == crawled) {
            chance += enumerator.BranchProbability();
        }
    });
    return chance;
}

} // namespace pokorina::analysis
