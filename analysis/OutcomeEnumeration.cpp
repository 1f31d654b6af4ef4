#include "analysis/OutcomeEnumeration.h"

#include "analysis/DrawEnumerator.h"
#include "game/GameRecord.h"
#include "game/OutcomeDraw.h"

#include <map>
#include <stdexcept>

namespace pokorina::analysis {

ModeOutcomes EnumerateAcceptedOutcomes(std::int32_t mode) {
    if (mode < 1 || mode > 8) {
        throw std::invalid_argument("Mode must lie in 1..8");
    }
    DrawEnumerator enumerator;
    // Values that act alike count once: the reel set-up's stop times only decide when the
    // reels stop, the suppression lets draws 0..7 and 8..9 act alike, and Mode 2 forces the top
    // prize on 0 of Random(12) only.
    enumerator.GroupValues(30, {0});
    enumerator.GroupValues(10, {0, 8});
    enumerator.GroupValues(12, {0, 1});
    std::map<StopTriple, ExactFraction> accepted;
    ModeOutcomes result;
    result.Mode = mode;
    enumerator.ForEachBranch([&](RandomSource& random) {
        GameRecord record;
        record.GameState = gsPrepare;
        record.Mode = mode;
        PrepareStep(record, random);
        if (record.GameState != gsPlay) {
            return;
        }
        const ExactFraction& chance = enumerator.BranchProbability();
        result.Acceptance += chance;
        accepted[{record.Reels[1].StopIndex, record.Reels[2].StopIndex,
                  record.Reels[3].StopIndex}] += chance;
    });
    const ExactFraction perAccepted(result.Acceptance.Denominator(), result.Acceptance.Numerator());
    for (const auto& [stops, chance] : accepted) {
        result.Outcomes.push_back({stops, chance * perAccepted});
    }
    return result;
}

} // namespace pokorina::analysis
