/*
 * Keeps a state filter in step with the play history, one event at a time. Add replaces the
 * filter, and the figures read their marginals from it. The long-run starts and the filter are
 * built on first use and then kept, which is why const methods may fill them.
 */
#include "analysis/RunningEstimate.h"

#include <stdexcept>

namespace pokorina::analysis {

RunningEstimate::RunningEstimate(GameLikelihood& likelihood, SpinStartWalks walks)
    : likelihood_(likelihood), newMachineStates_(likelihood.NewMachineStates()) {
    // Meets the cost of all five long-run starts here; otherwise each is paid for by the first
    // event or figure that needs it.
    if (walks == SpinStartWalks::AtOnce) {
        for (std::int32_t bet = 1; bet <= LineCount; ++bet) {
            LongRunStates(bet);
        }
        Filter();
    }
}

const StateFilter<long double>& RunningEstimate::Filter() const {
    if (!filter_) {
        filter_.emplace(LongRunStates(1));
    }
    return *filter_;
}

const StateVector& RunningEstimate::LongRunStates(std::int32_t bet) const {
    if (bet < 1 || bet > LineCount) {
        throw std::invalid_argument("the bet must lie in 1..5");
    }
    std::optional<StateVector>& states = longRunStates_[static_cast<std::size_t>(bet - 1)];
    if (!states) {
        states = SessionStart(false, bet, likelihood_);
    }
    return *states;
}

void RunningEstimate::Add(const PlayEvent& event) {
    if (event.What == PlayEvent::Kind::NewMachine) {
        filter_.emplace(newMachineStates_);
        games_ = 0;
        newMachine_ = true;
        beforeFirstEvent_ = false;
        return;
    }
    // The work is done on a copy, since Observe and Pass can throw; filter_, games_ and the flag
    // change only after they succeed. Once the flag is false, filter_ holds a value.
    StateFilter<long double> filter =
        beforeFirstEvent_ ? StateFilter<long double>(LongRunStates(event.Game.Bet)) : *filter_;
    if (event.What == PlayEvent::Kind::UnfinishedSpin) {
        filter.Pass(likelihood_.UnseenSpin(event.Game.Bet));
    } else {
        filter.Observe(likelihood_.ExtendedStepsOf(event.Game));
        ++games_;
    }
    filter_ = filter;
    beforeFirstEvent_ = false;
}

Chances RunningEstimate::Setting() const {
    return ToChances(Filter().Settings());
}

Chances RunningEstimate::Mode() const {
    return ToChances(Filter().Modes());
}

SettingEstimate RunningEstimate::Figures() const {
    SettingEstimate estimate;
    estimate.Games = games_;
    estimate.NewMachine = newMachine_;
    estimate.Setting = Setting();
    estimate.Mode = Mode();
    return estimate;
}

} // namespace pokorina::analysis
