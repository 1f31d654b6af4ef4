#include "analysis/RunningEstimate.h"

#include <stdexcept>

namespace pokorina::analysis {

namespace {

std::array<StateVector, LineCount> LongRunStates(GameLikelihood& likelihood) {
    std::array<StateVector, LineCount> states{};
    for (std::int32_t bet = 1; bet <= LineCount; ++bet) {
        states[static_cast<std::size_t>(bet - 1)] = SessionStart(false, bet, likelihood);
    }
    return states;
}

} // namespace

RunningEstimate::RunningEstimate(GameLikelihood& likelihood)
    : likelihood_(likelihood), newMachineStates_(likelihood.NewMachineStates()),
      longRunStates_(LongRunStates(likelihood)), filter_(longRunStates_[0]) {}

void RunningEstimate::Add(const PlayEvent& event) {
    if (event.What == PlayEvent::Kind::NewMachine) {
        filter_ = StateFilter<long double>(newMachineStates_);
        games_ = 0;
        newMachine_ = true;
        beforeFirstSpin_ = false;
        return;
    }
    StateFilter<long double> filter = filter_;
    if (beforeFirstSpin_ && !newMachine_) {
        if (event.Game.Bet < 1 || event.Game.Bet > LineCount) {
            throw std::invalid_argument("the bet must lie in 1..5");
        }
        filter =
            StateFilter<long double>(longRunStates_[static_cast<std::size_t>(event.Game.Bet - 1)]);
    }
    if (event.What == PlayEvent::Kind::UnfinishedSpin) {
        filter.Pass(likelihood_.UnseenSpin(event.Game.Bet));
    } else {
        filter.Observe(likelihood_.ExtendedStepsOf(event.Game));
        ++games_;
    }
    filter_ = filter;
    beforeFirstSpin_ = false;
}

Chances RunningEstimate::Setting() const {
    return ToChances(filter_.Settings());
}

Chances RunningEstimate::Mode() const {
    return ToChances(filter_.Modes());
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
