// A form on a drawing-free display (the simulator's) skips the pictures and flips of the play
// frame, but must play the very games of a form that draws them: the same record after every
// tick and key press, and the same random stream, over whole seeded sessions.
#include "platform/session/Application.h"
#include "shell/GameForm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace pokorina {
namespace {

struct SessionCase {
    std::uint64_t seed;
    std::int32_t coins;
    std::int32_t setting;
    std::int32_t mode;
    std::int32_t bet;
    int games;
    bool reduceFlashing; // the drawing form's choice; the draws are the same either way
};

std::unique_ptr<TForm1> MakeForm(Application& application, DisplayBackend backend,
                                 const SessionCase& session) {
    FormOptions options;
    options.Backend = backend;
    options.Sound = SoundOutput::Discarding;
    options.Credit = GivenCredit{session.coins, session.setting, session.mode};
    options.Seed = session.seed;
    options.Player.History = false;
    options.Player.ReduceFlashing = session.reduceFlashing;
    auto form = std::make_unique<TForm1>(application, options);
    form->Show();
    return form;
}

TEST(DrawingFreeTick, PlaysTheGamesOfAFormThatDraws) {
    const SessionCase sessions[] = {
        // Mode 1 forces a top prize in game 3: the celebration's draws of the dancer follow.
        {7, 500, 8, 1, 5, 60, false},
        {7, 500, 8, 1, 5, 60, true},
        // a new machine first
        {5, 0, 2, 2, 3, 15, false},
        {12, 1000, 4, 5, 3, 60, false},
        // the credit runs down to a single coin in Mode 8
        {35, 51, 1, 8, 5, 12, false},
        {21, 300, 6, 3, 1, 40, false},
    };
    int topPrizes = 0;
    for (const SessionCase& session : sessions) {
        SCOPED_TRACE("seed " + std::to_string(session.seed) + ", bet " +
                     std::to_string(session.bet));
        Application application;
        const std::unique_ptr<TForm1> drawing =
            MakeForm(application, DisplayBackend::Memory, session);
        const std::unique_ptr<TForm1> drawingFree =
            MakeForm(application, DisplayBackend::DrawingFree, session);
        ASSERT_TRUE(drawing->ShownFrame().HasPixels());
        ASSERT_FALSE(drawingFree->ShownFrame().HasPixels());

        int games = 0;
        bool outOfCoins = false;
        for (int tick = 0; games < session.games && !outOfCoins; ++tick) {
            ASSERT_LT(tick, 100000) << "the session stalled";
            const bool playing = drawing->Record().GameState == gsPlay;
            drawing->DXTimer1Timer(1);
            drawingFree->DXTimer1Timer(1);
            ASSERT_TRUE(drawing->Record() == drawingFree->Record()) << "after tick " << tick;
            const GameRecord& record = drawing->Record();
            if (playing && record.GameState == gsPrepare) {
                ++games;
                topPrizes += record.WinDisplay == 200 ? 1 : 0;
            }
            if (record.GameState == gsPlay && record.Phase == phIdle && record.Bet == 0) {
                outOfCoins = record.Coins < session.bet;
                for (int coin = 0; coin < session.bet && !outOfCoins; ++coin) {
                    KeyCode space = VK_SPACE;
                    drawing->FormKeyDown(space, 0);
                    space = VK_SPACE;
                    drawingFree->FormKeyDown(space, 0);
                }
                if (session.bet < 5 && !outOfCoins) {
                    KeyCode enter = VK_RETURN;
                    drawing->FormKeyDown(enter, 0);
                    enter = VK_RETURN;
                    drawingFree->FormKeyDown(enter, 0);
                }
                ASSERT_TRUE(drawing->Record() == drawingFree->Record())
                    << "after the bet, tick " << tick;
            }
        }
        EXPECT_EQ(games, session.games);
        Pcg32Random drawingNext = drawing->RandomStream();
        Pcg32Random drawingFreeNext = drawingFree->RandomStream();
        EXPECT_EQ(drawingNext.Next(), drawingFreeNext.Next());
        EXPECT_EQ(drawingFree->Screen().FlipCount(), 0) << "a frame nothing shows is not flipped";
        EXPECT_GT(drawing->Screen().FlipCount(), 0);
    }
    EXPECT_GE(topPrizes, 2) << "no session reached the celebration";
}

} // namespace
} // namespace pokorina
