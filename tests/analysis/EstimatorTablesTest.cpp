// The estimator's tables made a piece at a time (as the web page makes them, between its ticks)
// give the same figures as tables made at once, to the last bit, for a session of games whose
// spin starts differ (a top prize's nudge, reel 3 crawling, a new machine, a spin not seen to
// its end) at every bet.
#include "analysis/EstimatorTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace pokorina::analysis {
namespace {

PlayEvent Game(std::int32_t bet, StopTriple stops, bool reel2Nudged = false,
               bool reel3Nudged = false, bool reel3Crawled = false) {
    return {PlayEvent::Kind::Game, {bet, stops, reel2Nudged, reel3Nudged, reel3Crawled}};
}

TEST(EstimatorTables, MadeInPiecesTheyGiveTheFiguresOfTablesMadeAtOnce) {
    EstimatorTables atOnce;
    EstimatorTablesInPieces pieces;
    int made = 1;
    while (!pieces.MakeNextPiece()) {
        ++made;
    }
    EXPECT_TRUE(pieces.MakeNextPiece()) << "whole tables stay whole";
    // Each Mode's outcome draw alone takes many pieces, and each bet's chain more.
    EXPECT_GT(made, 1000);
    EstimatorTables& inPieces = pieces.Tables();

    const std::vector<PlayEvent> session{
        Game(3, {1, 1, 1}, false, false, true),
        Game(3, {2, 3, 4}),
        Game(1, {7, 7, 7}),
        Game(5, {1, 2, 3}),
        {PlayEvent::Kind::UnfinishedSpin, {2, {}, false, false, false}},
        {PlayEvent::Kind::NewMachine, {}},
        Game(2, {4, 4, 4}),
        Game(4, {3, 3, 3}, true),
        Game(5, {5, 6, 7}, false, true)};
    for (std::size_t at = 0; at < session.size(); ++at) {
        const PlayEvent& event = session[at];
        bool refused = false;
        try {
            atOnce.Estimate.Add(event);
        } catch (const std::exception&) {
            refused = true;
        }
        if (refused) {
            EXPECT_ANY_THROW(inPieces.Estimate.Add(event)) << "event " << at;
            continue;
        }
        inPieces.Estimate.Add(event);
        EXPECT_EQ(inPieces.Estimate.States(), atOnce.Estimate.States()) << "event " << at;
        EXPECT_EQ(inPieces.Estimate.Figures().Setting, atOnce.Estimate.Figures().Setting);
        EXPECT_EQ(inPieces.Estimate.Figures().Mode, atOnce.Estimate.Figures().Mode);
        for (std::int32_t bet = 1; bet <= 5; ++bet) {
            const GoingOnWorth expected = atOnce.Valuation.Of(atOnce.Estimate.States(), 1000, bet);
            const GoingOnWorth worth = inPieces.Valuation.Of(inPieces.Estimate.States(), 1000, bet);
            EXPECT_EQ(worth.ThisMachine, expected.ThisMachine) << "event " << at << " bet " << bet;
            EXPECT_EQ(worth.NewMachine, expected.NewMachine) << "event " << at << " bet " << bet;
        }
    }
    for (std::int32_t bet = 1; bet <= 5; ++bet) {
        EXPECT_EQ(inPieces.Likelihood.UnseenSpin(bet), atOnce.Likelihood.UnseenSpin(bet))
            << "bet " << bet;
        EXPECT_EQ(inPieces.Estimate.LongRunStates(bet), atOnce.Estimate.LongRunStates(bet))
            << "bet " << bet;
    }
}

TEST(EstimatorTables, TheirTablesAreRefusedUntilMadeWhole) {
    EstimatorTablesInPieces pieces;
    EXPECT_THROW(pieces.Tables(), std::logic_error);
    pieces.MakeNextPiece();
    EXPECT_THROW(pieces.Tables(), std::logic_error);
}

} // namespace
} // namespace pokorina::analysis
