/*
 * Builds the estimator's tables either in one constructor call or through a state machine that
 * does one step per MakeNextPiece call. The stages lead from each Mode's outcome draw, through the
 * tables built on them, to three stages repeated for each bet. Their order matters: the valuation
 * of a bet needs its finished transition matrix, which the chain stage walks in pieces.
 */
#include "analysis/EstimatorTables.h"

#include <stdexcept>
#include <utility>

namespace pokorina::analysis {

EstimatorTables::EstimatorTables()
    : Estimate(Likelihood, SpinStartWalks::AtOnce), Valuation(Likelihood, SpinStartWalks::AtOnce) {}

EstimatorTables::EstimatorTables(AllModeOutcomes outcomes)
    : Likelihood(std::move(outcomes)), Estimate(Likelihood, SpinStartWalks::WhenNeeded),
      Valuation(Likelihood, SpinStartWalks::WhenNeeded) {}

bool EstimatorTablesInPieces::MakeNextPiece() {
    switch (stage_) {
    case Stage::OutcomeDraw:
        if (!walk_) {
            walk_.emplace(mode_);
        }
        if (!walk_->Walk(BranchesPerPiece)) {
            outcomes_[static_cast<std::size_t>(mode_ - 1)] = walk_->Outcomes();
            walk_.reset();
            if (++mode_ > ModeCount) {
                stage_ = Stage::Tables;
            }
        }
        break;
    case Stage::Tables:
        tables_ = std::make_unique<EstimatorTables>(std::move(outcomes_));
        stage_ = Stage::Chain;
        break;
    case Stage::Chain:
        // WalkUnseenSpin still returns true on the call that completes the matrix, so the stage
        // changes on the call after it, which walks nothing.
        if (!tables_->Likelihood.WalkUnseenSpin(bet_)) {
            stage_ = Stage::LongRun;
        }
        break;
    case Stage::LongRun:
        tables_->Estimate.LongRunStates(bet_);
        stage_ = Stage::Valuation;
        break;
    case Stage::Valuation:
        // The totals stay cached in Valuation for later readers.
        tables_->Valuation.TotalsOf(bet_);
        NextBet();
        break;
    case Stage::Whole:
        break;
    }
    return stage_ == Stage::Whole;
}

void EstimatorTablesInPieces::NextBet() {
    if (++bet_ > LineCount) {
        stage_ = Stage::Whole;
        return;
    }
    stage_ = Stage::Chain;
}

EstimatorTables& EstimatorTablesInPieces::Tables() {
    if (stage_ != Stage::Whole) {
        throw std::logic_error("the estimator's tables are not made yet");
    }
    return *tables_;
}

} // namespace pokorina::analysis
