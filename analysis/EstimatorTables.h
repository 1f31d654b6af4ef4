// The data counter's tables: the likelihood with every bet's spin starts walked, the running
// estimate and the valuation of going on. Made at once they take most of a second; where no
// thread can make them beside the game (the web page), EstimatorTablesInPieces makes them a
// bounded piece at a time, so that the game's ticks go on between the pieces.
#pragma once

#include "analysis/GameLikelihood.h"
#include "analysis/GoingOnWorth.h"
#include "analysis/OutcomeEnumeration.h"
#include "analysis/RunningEstimate.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace pokorina::analysis {

struct EstimatorTables {
    // walks every Mode's outcome draw and every bet's spin starts at once
    EstimatorTables();
    // on every Mode's outcome draw, walked already; the spin starts are walked when needed
    explicit EstimatorTables(AllModeOutcomes outcomes);
    EstimatorTables(const EstimatorTables&) = delete;
    EstimatorTables& operator=(const EstimatorTables&) = delete;

    GameLikelihood Likelihood;
    RunningEstimate Estimate;
    GoingOnValuation Valuation;
};

class EstimatorTablesInPieces {
  public:
    // the branches of an outcome draw walked in one piece, about a millisecond in the page
    static constexpr std::uint64_t BranchesPerPiece = 700;

    // makes the next piece; true once the tables are whole (and then at once)
    bool MakeNextPiece();
    // the tables once MakeNextPiece has said they are whole (throws std::logic_error before)
    EstimatorTables& Tables();

  private:
    // the pieces in their order: each Mode's outcome draw, the tables on it, then for each
    // bet its chain (its spin starts walked, outcome by outcome), its long-run share and its
    // valuation
    enum class Stage { OutcomeDraw, Tables, Chain, LongRun, Valuation, Whole };

    void NextBet();

    Stage stage_ = Stage::OutcomeDraw;
    AllModeOutcomes outcomes_{};
    std::int32_t mode_ = 1;
    std::optional<AcceptedOutcomeWalk> walk_;
    std::unique_ptr<EstimatorTables> tables_;
    std::int32_t bet_ = 1;
};

} // namespace pokorina::analysis
