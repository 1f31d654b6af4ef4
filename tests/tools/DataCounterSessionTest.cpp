// A seeded session played through the form with the data counter shown: after every game the
// counter's figures are those pokorina-sim estimate prints for the history at that moment, and
// going on is worth what the chain gives, worked out forward here; and the game itself (its
// trace and its 320 x 240 frames) is the same as with the counter hidden.
#include "tests/shell/FormFixture.h"

#include "analysis/MachineChain.h"
#include "game/KeyCommands.h"
#include "history/HistoryReader.h"
#include "history/PlayHistory.h"
#include "platform/SdlAccess.h"
#include "presentation/DataCounterPanel.h"
#include "tests/support/WaitUntil.h"
#include "tools/simulation/EstimateCommand.h"
#include "tools/simulation/SimCommands.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pokorina::testing {
namespace {

constexpr int SessionGames = 300;

std::string Printed(const counter::EstimateFigures& figures) {
    std::ostringstream out;
    simulation::WriteEstimate(out, figures.Estimate);
    simulation::WriteGoingOn(out, figures.Worth);
    return out.str();
}

std::uint64_t FrameHash(const Surface& surface) {
    SDL_Surface* pixels = SdlAccess::PixelsOf(surface);
    std::uint64_t hash = 1469598103934665603ULL;
    const auto* rows = static_cast<const unsigned char*>(pixels->pixels);
    const int rowBytes = pixels->w * pixels->format->BytesPerPixel;
    for (int y = 0; y < pixels->h; ++y) {
        for (int byte = 0; byte < rowBytes; ++byte) {
            hash = (hash ^ rows[y * pixels->pitch + byte]) * 1099511628211ULL;
        }
    }
    return hash;
}

// where two long series first part, told briefly; empty when they are the same
template <typename Item>
std::string FirstDifference(const std::vector<Item>& shown, const std::vector<Item>& hidden) {
    for (std::size_t at = 0; at < std::min(shown.size(), hidden.size()); ++at) {
        if (shown[at] != hidden[at]) {
            std::ostringstream told;
            told << "item " << at << ": " << shown[at] << " shown, " << hidden[at] << " hidden";
            return told.str();
        }
    }
    return shown.size() == hidden.size() ? ""
                                         : "lengths " + std::to_string(shown.size()) + " and " +
                                               std::to_string(hidden.size());
}

class DataCounterSession : public FormFixture {
  protected:
    struct Played {
        std::vector<std::uint64_t> frames;
        std::vector<std::string> trace;
    };

    struct Refolded {
        std::string printed;
        // the coins expected over the next 100 games on this machine, worked out here
        std::string goingOn;
    };

    // the history's events folded in from the start, valued at the last game's bet and the
    // credit now, as pokorina-sim estimate works them out; and going on worked out forward
    // from the estimate: the chance of each state before game k + 1 is that before game k
    // times the chain's step, and each game wins its state's Mode's expected coins less the bet
    Refolded Refold(analysis::GameLikelihood& likelihood, analysis::GoingOnValuation& valuation) {
        analysis::RunningEstimate estimate(likelihood, analysis::SpinStartWalks::WhenNeeded);
        std::int32_t bet = 0;
        for (const analysis::PlayEvent& event : simulation::ReadPlayEvents(HistoryFile())) {
            estimate.Add(event);
            bet = event.What == analysis::PlayEvent::Kind::Game ? event.Game.Bet : 3;
        }
        const auto wins = analysis::ModeWinsOfBet(likelihood.Outcomes(), bet);
        const analysis::StateMatrix& step = likelihood.UnseenSpin(bet);
        analysis::StateVector chances = estimate.States();
        long double coins = 0;
        for (int game = 0; game < 100; ++game) {
            analysis::StateVector next{};
            for (std::size_t from = 0; from < chances.size(); ++from) {
                const long double win =
                    analysis::ToExtended(wins[from % analysis::ModeCount].ExpectedWin);
                coins += chances[from] * (win - bet);
                for (std::size_t to = 0; to < chances.size(); ++to) {
                    next[to] += chances[from] * step[from][to];
                }
            }
            chances = next;
        }
        return {Printed({estimate.Figures(), valuation.Of(estimate.States(), Record().Coins, bet)}),
                PanelCoins(coins)};
    }

    // what pokorina-sim estimate prints for the form's history as it stands
    std::string EstimatePrinted() {
        std::ostringstream out;
        std::ostringstream err;
        std::atomic<bool> stop{false};
        const std::string file = HistoryFile().string();
        const std::vector<std::string_view> arguments = {"estimate", "--history", file};
        EXPECT_EQ(simulation::PokorinaSimMain(arguments, "test", {out, err, nullptr, &stop}), 0)
            << err.str();
        return out.str();
    }

    // bets of 1 to 5 coins in turn, a new machine from the menu after game 120; onGame is
    // called after each game's end. The session begins a new history unless it goes on from
    // the one in the file.
    template <typename OnGame>
    Played Play(bool shown, OnGame onGame, int sessionGames = SessionGames,
                bool goesOnFromTheHistory = false) {
        dataCounter = shown;
        tickTrace = Folder() / (shown ? "shown.trace" : "hidden.trace");
        if (!goesOnFromTheHistory) {
            std::filesystem::remove(HistoryFile());
        }
        Create(20270102, SoundOutput::Discarding, GivenCredit{3000, 6, 4});
        Played played;
        int games = 0;
        bool newMachineTaken = false;
        for (int tick = 0; games < sessionGames; ++tick) {
            EXPECT_LT(tick, sessionGames * 2000) << "the games did not end";
            if (tick >= sessionGames * 2000) {
                break;
            }
            const GameRecord& record = Record();
            if (record.GameState == gsPlay && record.Phase == phIdle) {
                if (games == 120 && !newMachineTaken) {
                    newMachineTaken = true;
                    Press(VK_F1);
                    for (int move = 0; move < 5 && record.MenuCursor != itemNewMachine; ++move) {
                        Press(VK_DOWN);
                    }
                    Press(VK_SPACE);
                } else {
                    const int bet = 1 + games % 5;
                    for (int coin = 0; coin < bet; ++coin) {
                        Press(VK_SPACE);
                    }
                    if (bet < 5) {
                        Press(VK_RETURN);
                    }
                }
            }
            const bool spinning = record.GameState == gsPlay && record.Phase != phIdle;
            Tick();
            if (tick % 16 == 0) {
                played.frames.push_back(FrameHash(form->ShownFrame()));
            }
            if (spinning && record.GameState == gsPrepare) {
                ++games;
                played.frames.push_back(FrameHash(form->ShownFrame()));
                onGame(games);
            }
        }
        form.reset();
        // each line without its first field, the milliseconds since the start
        std::ifstream trace(*tickTrace);
        for (std::string line; std::getline(trace, line);) {
            played.trace.push_back(line.substr(line.find(' ') + 1));
        }
        return played;
    }
};

TEST_F(DataCounterSession, FiguresFollowTheHistoryAndTheGameStaysTheSame) {
    analysis::GameLikelihood likelihood;
    analysis::GoingOnValuation valuation(likelihood);
    std::vector<std::string> printedAfterGame;
    const Played shown = Play(true, [&](int games) {
        counter::DataCounter* counter = form->Counter();
        ASSERT_NE(counter, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return counter->Ready(); }));
        ASSERT_TRUE(counter->Figures().has_value());
        const std::string printed = Printed(*counter->Figures());
        // every game against the history as it stands, and now and then against the
        // simulator's own reading of it
        const Refolded refolded = Refold(likelihood, valuation);
        ASSERT_EQ(printed, refolded.printed) << "after game " << games;
        ASSERT_EQ(PanelCoins(counter->Figures()->Worth.ThisMachine), refolded.goingOn)
            << "after game " << games;
        if (games % 50 == 0 || games == 121) {
            ASSERT_EQ(printed, EstimatePrinted()) << "after game " << games;
        }
        printedAfterGame.push_back(printed);
    });
    ASSERT_EQ(printedAfterGame.size(), static_cast<std::size_t>(SessionGames));
    const Played hidden = Play(false, [](int) {});
    EXPECT_EQ(FirstDifference(shown.trace, hidden.trace), "");
    EXPECT_EQ(FirstDifference(shown.frames, hidden.frames), "");
    EXPECT_GT(shown.trace.size(), static_cast<std::size_t>(SessionGames));
}

// the earlier runs: a machine kept in the coin file with a top prize after two games, a new
// machine, a top prize after four games of it and a run that ended mid-spin
void WriteEarlierHistory(const std::filesystem::path& file) {
    const PlayedGame lost{3, {1, 2, 3}, 0, 0, 0, 0, false};
    const PlayedGame topPrize{3, {5, 5, 5}, 200, 2, 0, 0, false};
    std::vector<std::string> messages;
    PlayHistory history(file, [&](const std::string& message) { messages.push_back(message); });
    history.AppendEvent(HistoryKind::RunStart, 3000);
    for (const PlayedGame& game : {lost, topPrize, lost}) {
        history.AppendGame(game, 3000);
    }
    history.AppendEvent(HistoryKind::NewMachine, 3000);
    for (const PlayedGame& game : {lost, lost, lost, topPrize, lost, lost}) {
        history.AppendGame(game, 3000);
    }
    history.AppendUnfinishedSpin(5, 2995);
    EXPECT_EQ(messages, std::vector<std::string>{});
}

TEST_F(DataCounterSession, GoesOnFromTheEarlierRunsOfTheHistory) {
    WriteEarlierHistory(HistoryFile());
    constexpr int RunGames = 40;
    counter::HallTally last;
    analysis::GameLikelihood likelihood;
    analysis::GoingOnValuation valuation(likelihood);
    Play(
        true,
        [&](int games) {
            counter::DataCounter* counter = form->Counter();
            ASSERT_NE(counter, nullptr);
            ASSERT_TRUE(WaitUntil([&] { return counter->Ready(); }));
            ASSERT_TRUE(counter->Figures().has_value());
            const std::string printed = Printed(*counter->Figures());
            ASSERT_EQ(printed, Refold(likelihood, valuation).printed) << "after game " << games;
            if (games % 20 == 1) {
                ASSERT_EQ(printed, EstimatePrinted()) << "after game " << games;
            }
            // the machine's six games before the run, and this run's own
            const counter::HallTally& tally = counter->Tally();
            EXPECT_EQ(tally.Machine.Games, 6 + games);
            EXPECT_TRUE(tally.Machine.SinceNewMachine);
            EXPECT_EQ(tally.Run.Games, games);
            EXPECT_EQ(counter->Figures()->Estimate.Games, 6 + games);
            last = tally;
        },
        RunGames, true);
    ASSERT_EQ(historyMessages, std::vector<std::string>{});
    // The machine's one top prize is the history's second, after four of its games, and the
    // two games after it come before the run's 40, which bring none (the one before the new
    // machine belongs to the machine before). The run bets 1 to 5 coins in turn.
    EXPECT_EQ(last.Machine.Games, 46);
    EXPECT_EQ(last.Machine.TopPrizes, 1);
    EXPECT_EQ(last.Machine.GamesBeforeTopPrizes, (std::deque<std::int64_t>{4}));
    EXPECT_EQ(last.Machine.GamesSinceTopPrize, 42);
    EXPECT_EQ(last.Run.Games, RunGames);
    EXPECT_EQ(last.Run.CoinsBet, 8 * (1 + 2 + 3 + 4 + 5));
    EXPECT_EQ(last.Run.CoinsWon, 36);
}

TEST_F(DataCounterSession, CountsTheRunAloneBesideAHistoryTheGameCannotKeep) {
    // another program's database where the history belongs: the game keeps no history
    { std::ofstream(HistoryFile()) << "not a database, and not empty"; }
    Play(
        true,
        [&](int games) {
            counter::DataCounter* counter = form->Counter();
            ASSERT_NE(counter, nullptr);
            ASSERT_TRUE(WaitUntil([&] { return counter->Ready(); }));
            ASSERT_TRUE(counter->Figures().has_value());
            EXPECT_EQ(counter->Figures()->Estimate.Games, games);
            EXPECT_FALSE(counter->Figures()->Estimate.NewMachine);
            EXPECT_EQ(counter->Tally().Machine.Games, games);
            EXPECT_FALSE(counter->Tally().Machine.SinceNewMachine);
        },
        5, true);
    ASSERT_EQ(historyMessages.size(), 1u);
}

} // namespace
} // namespace pokorina::testing
