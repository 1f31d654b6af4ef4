// The filter's chances equal, as exact fractions, a brute-force sum over every path of hidden
// states through a short session, whose steps are worked out game by game from the game's own
// draws without the filter's shortcuts (no sharing of spin branches between games alike).
#include "analysis/DrawEnumerator.h"
#include "analysis/GameLikelihood.h"
#include "analysis/OutcomeEnumeration.h"
#include "analysis/SpinBranches.h"
#include "analysis/StateFilter.h"
#include "game/ReelMotion.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace pokorina::analysis {

template <> mpq_class FromFraction<mpq_class>(const ExactFraction& fraction) {
    mpq_class value(mpz_class(static_cast<unsigned long>(fraction.Numerator())),
                    mpz_class(static_cast<unsigned long>(fraction.Denominator())));
    value.canonicalize();
    return value;
}

namespace {

using Exact = mpq_class;
using ExactStates = std::array<Exact, StateCount>;

// The chance of each state of a new machine: Setting 1..8 and Mode 3..7, all alike.
ExactStates NewMachineStates() {
    ExactStates states{};
    for (int setting = 1; setting <= SettingCount; ++setting) {
        for (int mode = 3; mode <= 7; ++mode) {
            states[static_cast<std::size_t>(StateOf(setting, mode))] = Exact(1, 40);
        }
    }
    return states;
}

// P(this game is seen and the machine goes to `to` | it starts in `from`), for every pair.
std::array<ExactStates, StateCount> GameMatrix(const ObservedGame& game) {
    std::array<ExactStates, StateCount> matrix{};
    const SpinBranchesByState branches = EnumerateSpinBranches(game.Bet, game.Stops);
    const SpinResult spin = ClassifySpin(game.Bet, game.Stops);
    // the stop schedule's three crawl draws, walked here on their own
    DrawEnumerator crawlDraws;
    Exact crawl = 0;
    crawlDraws.ForEachBranch([&](RandomSource& random) {
        GameRecord record;
        record.Phase = phStop2;
        record.Reach = spin.Reach;
        record.Payout = spin.Payout;
        record.Reels[2].StopTime = -1;
        record.Reels[3].Speed = 10;
        StopSchedule(record, random);
        if ((record.Reels[3].Speed == 1) == game.Reel3Crawled) {
            crawl += FromFraction<Exact>(crawlDraws.BranchProbability());
        }
    });
    for (int mode = 1; mode <= ModeCount; ++mode) {
        Exact outcome = 0;
        for (const AcceptedOutcome& accepted : EnumerateAcceptedOutcomes(mode).Outcomes) {
            if (accepted.Stops == game.Stops) {
                outcome = FromFraction<Exact>(accepted.Chance);
            }
        }
        for (int setting = 1; setting <= SettingCount; ++setting) {
            const int from = StateOf(setting, mode);
            for (const SpinBranch& branch : branches[static_cast<std::size_t>(from)]) {
                if (branch.Reel2Nudged == game.Reel2Nudged &&
                    branch.Reel3Nudged == game.Reel3Nudged) {
                    matrix[static_cast<std::size_t>(from)][static_cast<std::size_t>(branch.To)] +=
                        outcome * FromFraction<Exact>(branch.Chance) * crawl;
                }
            }
        }
    }
    return matrix;
}

// the chance of each final state given the games, summed over every path of states
ExactStates BruteForce(const ExactStates& prior, const std::vector<ObservedGame>& games) {
    std::vector<std::array<ExactStates, StateCount>> matrices;
    for (const ObservedGame& game : games) {
        matrices.push_back(GameMatrix(game));
    }
    ExactStates joint{};
    const std::function<void(std::size_t, int, const Exact&)> walk =
        [&](std::size_t game, int state, const Exact& chance) {
            if (game == games.size()) {
                joint[static_cast<std::size_t>(state)] += chance;
                return;
            }
            for (int next = 0; next < StateCount; ++next) {
                const Exact& step =
                    matrices[game][static_cast<std::size_t>(state)][static_cast<std::size_t>(next)];
                if (step != 0) {
                    walk(game + 1, next, chance * step);
                }
            }
        };
    for (int state = 0; state < StateCount; ++state) {
        if (prior[static_cast<std::size_t>(state)] != 0) {
            walk(0, state, prior[static_cast<std::size_t>(state)]);
        }
    }
    Exact total = 0;
    for (const Exact& chance : joint) {
        total += chance;
    }
    for (Exact& chance : joint) {
        chance /= total;
    }
    return joint;
}

struct Session {
    const char* name;
    std::vector<ObservedGame> games;
};

// Stops (6, 6, 6) show three top symbols on the middle line and (1, 5, 1) three 4s there;
// (2, 2, 2) and (3, 3, 3) show neither on any line, so their spin starts draw alike and the
// filter works the second out from the first.
const Session sessions[] = {
    {"a top prize, nudged and crawling, then three 4s in Mode 1",
     {{1, {6, 6, 6}, false, true, true}, {1, {1, 5, 1}, false, false, false}}},
    {"reel 2 nudged as the Mode falls to 2, then a plain game",
     {{5, {2, 2, 2}, true, false, false},
      {3, {2, 2, 2}, false, false, false},
      {5, {3, 3, 3}, false, false, false}}},
    {"three games of five coins",
     {{5, {6, 6, 6}, false, false, false},
      {5, {1, 5, 1}, false, false, false},
      {5, {2, 2, 2}, false, true, false}}},
};

TEST(SettingFilterExactness, FilterEqualsTheSumOverEveryPathOfHiddenStates) {
    GameLikelihood likelihood;
    for (const Session& session : sessions) {
        SCOPED_TRACE(session.name);
        const ExactStates prior = NewMachineStates();
        StateFilter<Exact> filter(prior);
        for (const ObservedGame& game : session.games) {
            filter.Observe(Weighted<Exact>(likelihood.StepsOf(game)));
        }
        const ExactStates expected = BruteForce(prior, session.games);
        for (int state = 0; state < StateCount; ++state) {
            EXPECT_EQ(filter.States()[static_cast<std::size_t>(state)],
                      expected[static_cast<std::size_t>(state)])
                << "Setting " << state / ModeCount + 1 << " Mode " << state % ModeCount + 1;
        }
    }
}

TEST(SettingFilterExactness, NewMachineStartsFromItsOwnDraw) {
    GameLikelihood likelihood;
    const StateVector states = likelihood.NewMachineStates();
    for (int state = 0; state < StateCount; ++state) {
        const int mode = state % ModeCount + 1;
        EXPECT_EQ(states[static_cast<std::size_t>(state)], mode >= 3 && mode <= 7 ? 1.0L / 40 : 0)
            << state;
    }
}

TEST(SettingFilterExactness, AGameNoStateCanShowIsRefused) {
    GameLikelihood likelihood;
    // Reel 1 at stop index 3 shows a cherry in its middle row, which Mode 8 never accepts.
    StateFilter<long double>::Belief mode8{};
    mode8[static_cast<std::size_t>(StateOf(1, 8))] = 1;
    StateFilter<long double> filter(mode8);
    EXPECT_THROW(filter.Observe(likelihood.ExtendedStepsOf({1, {3, 1, 1}, false, false, false})),
                 std::domain_error);
}

} // namespace
} // namespace pokorina::analysis
