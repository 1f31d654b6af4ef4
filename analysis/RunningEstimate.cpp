#include "analysis/RunningEstimate.h"

namespace pokorina::analysis {

RunningEstimate::RunningEstimate(GameLikelihood& likelihood)
    : likelihood_(likelihood), newMachineStates_(likelihood.NewMachineStates()),
      filter_(SessionStart(false, 1, likelihood)) {}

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
        filter = StateFilter<long double>(SessionStart(false, event.Game.Bet, likelihood_));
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
