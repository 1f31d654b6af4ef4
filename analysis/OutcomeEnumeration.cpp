/*
 * Works out, exactly, which reel stops the game's own PrepareStep accepts in one Mode and how
 * often. Each branch of the step's draws is replayed, and the chances of those ending in gsPlay
 * are summed, in total and per stop triple. The division by that total waits until no branch is
 * left.
 */
#include "analysis/OutcomeEnumeration.h"

#include "analysis/DrawEnumerator.h"
#include "game/GameRecord.h"
#include "game/OutcomeDraw.h"

#include <map>
#include <stdexcept>

namespace pokorina::analysis {

ModeOutcomes EnumerateAcceptedOutcomes(std::int32_t mode) {
    AcceptedOutcomeWalk walk(mode);
    while (walk.Walk(UINT64_MAX)) {
    }
    return walk.Outcomes();
}

AcceptedOutcomeWalk::AcceptedOutcomeWalk(std::int32_t mode) : mode_(mode) {
    if (mode < 1 || mode > 8) {
        throw std::invalid_argument("Mode must lie in 1..8");
    }
    // Values that act alike count once: the reel set-up's stop times only decide when the
    // reels stop, the suppression lets draws 0..7 and 8..9 act alike, and Mode 2 forces the top
    // prize on 0 of Random(12) only.
    enumerator_.GroupValues(30, {0});
    enumerator_.GroupValues(10, {0, 8});
    enumerator_.GroupValues(12, {0, 1});
    enumerator_.Begin();
}

bool AcceptedOutcomeWalk::Walk(std::uint64_t branches) {
    if (done_) {
        return false;
    }
    // RunBranches reports whether branches are left, so its negation marks the end of the walk;
    // the sums live in members and carry over between calls.
    done_ = !enumerator_.RunBranches(
        [&](RandomSource& random) {
            // A fresh record per branch keeps one branch's stops and state out of the next.
            GameRecord record;
            record.GameState = gsPrepare;
            record.Mode = mode_;
            PrepareStep(record, random);
            // A rejected branch enters neither sum, so the accepted chances add up to acceptance_
            // and not to 1.
            if (record.GameState != gsPlay) {
                return;
            }
            const ExactFraction& chance = enumerator_.BranchProbability();
            acceptance_ += chance;
            accepted_[{record.Reels[1].StopIndex, record.Reels[2].StopIndex,
                       record.Reels[3].StopIndex}] += chance;
        },
        branches);
    return !done_;
}

ModeOutcomes AcceptedOutcomeWalk::Outcomes() const {
    if (!done_) {
        throw std::logic_error("the outcome draw has branches left to walk");
    }
    ModeOutcomes result;
    result.Mode = mode_;
    result.Acceptance = acceptance_;
    // The reciprocal of the acceptance: if 3/4 is accepted, the factor is 4/3, and a triple
    // reached with chance 3/8 ends up at 1/2.
    const ExactFraction perAccepted(acceptance_.Denominator(), acceptance_.Numerator());
    for (const auto& [stops, chance] : accepted_) {
        result.Outcomes.push_back({stops, chance * perAccepted});
    }
    return result;
}

} // namespace pokorina::analysis
