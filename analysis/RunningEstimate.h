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

namespace pokorina::analysis {

class RunningEstimate {
  public:
    // an empty history; the likelihood is shared and must outlive the estimate. Walks every
    // spin start of every bet here, once, so that no game's step has to (tens of
    // milliseconds, where a game's step takes microseconds).
    explicit RunningEstimate(GameLikelihood& likelihood);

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
    const StateVector& States() const { return filter_.States(); }

    // the figures as EstimateSetting gives them, without the series after each game
    SettingEstimate Figures() const;

  private:
    GameLikelihood& likelihood_;
    StateVector newMachineStates_;
    // the long-run start of a session without a new machine, per bet of its first spin
    std::array<StateVector, LineCount> longRunStates_{};
    StateFilter<long double> filter_;
    std::int64_t games_ = 0;
    bool newMachine_ = false;
    // true until the session's first game or spin, whose bet chooses the long-run start of a
    // session without a new machine
    bool beforeFirstSpin_ = true;
};

} // namespace pokorina::analysis
