// The estimate kept up to date while the session is played: each event of the play history
// folded in as it happens, one step of the filter per game, so that a game's end costs the
// same however long the session has run. Its figures are those of EstimateSetting over the
// history up to the last event.
#pragma once

#include "analysis/GameLikelihood.h"
#include "analysis/SettingEstimate.h"
#include "analysis/StateFilter.h"
#include "game/GameRecord.h"

#include <array>
#include <cstdint>
#include <optional>

namespace pokorina::analysis {

class RunningEstimate {
  public:
    // an empty history; the likelihood is shared and must outlive the estimate. A session
    // without a new machine starts from the long-run share of its first bet (bet 1 while it
    // has none), which the walk of that bet's spin starts gives.
    explicit RunningEstimate(GameLikelihood& likelihood,
                             SpinStartWalks walks = SpinStartWalks::AtOnce);

    // folds in the next event of the history: a new machine starts the session over from its
    // own draw. Throws std::domain_error as EstimateSetting does for a game the machine cannot
    // show, std::invalid_argument for a bet outside 1..5 or a stop outside 1..7, and then
    // leaves the estimate as it was.
    void Add(const PlayEvent& event);

    std::int64_t Games() const { return games_; }
    bool NewMachine() const { return newMachine_; }
    Chances Setting() const;
    Chances Mode() const;
    // the chance of each state the next game starts in
    const StateVector& States() const { return Filter().States(); }

    // the figures as EstimateSetting gives them, without the series after each game
    SettingEstimate Figures() const;

    // the long-run share a session without a new machine starts from when its first spin is
    // at this bet (1..5; throws std::invalid_argument otherwise): worked out on first use,
    // even by the figures of a history without events
    const StateVector& LongRunStates(std::int32_t bet) const;

  private:
    const StateFilter<long double>& Filter() const;

    GameLikelihood& likelihood_;
    StateVector newMachineStates_;
    // the long-run start of a session without a new machine, per bet of its first spin
    mutable std::array<std::optional<StateVector>, LineCount> longRunStates_{};
    // empty until the first event, or the first figures asked for
    mutable std::optional<StateFilter<long double>> filter_;
    std::int64_t games_ = 0;
    bool newMachine_ = false;
    // true until the history's first event: a game or spin then, without a new machine before
    // it, starts the session from its bet's long-run share
    bool beforeFirstEvent_ = true;
};

} // namespace pokorina::analysis
