/*
 * Replays a whole play history into one estimate of Setting and Mode. The history is cut after its
 * last new machine, a start distribution is chosen, and each remaining event then moves the
 * filter. Chances stay in extended precision inside the filter and are narrowed to double only for
 * the result.
 */
#include "analysis/SettingEstimate.h"

#include "analysis/ChainFigures.h"
#include "analysis/StateFilter.h"

#include <algorithm>

namespace pokorina::analysis {

Chances ToChances(const std::array<long double, SettingCount>& chances) {
    Chances result{};
    std::transform(chances.begin(), chances.end(), result.begin(),
                   [](long double chance) { return static_cast<double>(chance); });
    return result;
}

StateVector SessionStart(bool newMachine, std::int32_t firstBet, GameLikelihood& likelihood) {
    return newMachine ? likelihood.NewMachineStates()
                      : StationaryDistribution(likelihood.UnseenSpin(firstBet));
}

SettingEstimate EstimateSetting(std::span<const PlayEvent> events, GameLikelihood& likelihood) {
    const auto lastNewMachine =
        std::find_if(events.rbegin(), events.rend(), [](const PlayEvent& event) {
            return event.What == PlayEvent::Kind::NewMachine;
        });
    // The distance from the reverse end is the index just past the new machine: found at index 2,
    // it gives 3. When none is found it is 0, which keeps the whole history.
    const std::span<const PlayEvent> session =
        events.subspan(static_cast<std::size_t>(events.rend() - lastNewMachine));

    SettingEstimate estimate;
    estimate.NewMachine = lastNewMachine != events.rend();
    const auto firstGame = std::find_if(session.begin(), session.end(), [](const PlayEvent& e) {
        return e.What != PlayEvent::Kind::NewMachine;
    });
    // An unfinished spin can supply the first bet too; an empty session falls back to bet 1.
    StateFilter<long double> filter(SessionStart(
        estimate.NewMachine, firstGame == session.end() ? 1 : firstGame->Game.Bet, likelihood));
    for (const PlayEvent& event : session) {
        // Such a spin may have moved the machine but showed nothing, so the belief passes through
        // the bet's chain and neither the game count nor the series grows.
        if (event.What == PlayEvent::Kind::UnfinishedSpin) {
            filter.Pass(likelihood.UnseenSpin(event.Game.Bet));
            continue;
        }
        filter.Observe(likelihood.ExtendedStepsOf(event.Game));
        ++estimate.Games;
        estimate.SettingAfterGame.push_back(ToChances(filter.Settings()));
        estimate.ModeAfterGame.push_back(ToChances(filter.Modes()));
    }
    estimate.Setting = ToChances(filter.Settings());
    estimate.Mode = ToChances(filter.Modes());
    return estimate;
}

std::int32_t MostLikely(const Chances& chances) {
    // The offset of the largest entry counts from 0, so a peak at index 4 is returned as 5.
    return static_cast<std::int32_t>(std::max_element(chances.begin(), chances.end()) -
                                     chances.begin()) +
           1;
}

} // namespace pokorina::analysis
