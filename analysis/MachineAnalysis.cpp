/*
 * Computes the payout figures of the machine for each requested bet and prints them as a text
 * report. AnalyseMachine walks the outcome draws once and passes them to FiguresOfBet, which
 * builds the chain of one bet and takes long-run and first-games averages from it.
 * WriteMachineReport does no analysis of its own: it lays out the finished MachineFigures, with
 * WriteBet printing the section of each bet. Tables by Mode or Setting are indexed from 0, while
 * both count from 1.
 */
#include "analysis/MachineAnalysis.h"

#include "analysis/ChainFigures.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace pokorina::analysis {

namespace {

// The chain is built anew for each bet, and every figure here comes from that one chain, so the
// long-run and first-games rates describe the same play.
BetFigures FiguresOfBet(const AllModeOutcomes& outcomes, std::int32_t bet) {
    const BetChain chain = BuildBetChain(outcomes, bet);
    BetFigures figures;
    figures.Bet = bet;
    figures.PerMode = chain.PerMode;
    figures.Stationary = StationaryDistribution(chain.Transition);
    figures.LongRunPayoutRate =
        static_cast<double>(Expectation(figures.Stationary, chain.ExpectedWin) / bet);
    figures.LongRunTopPrizeChance =
        static_cast<double>(Expectation(figures.Stationary, chain.TopPrizeChance));
    // Computed once for all Settings, since the totals cover every start state; the loop below
    // only weights them differently.
    const std::vector<StateVector> totals =
        ExpectedTotalsFromEachState(chain.Transition, chain.ExpectedWin, FirstGameCounts);
    for (std::int32_t setting = 1; setting <= SettingCount; ++setting) {
        auto& rates = figures.NewMachinePayoutRate[static_cast<std::size_t>(setting - 1)];
        for (std::size_t i = 0; i < FirstGameCounts.size(); ++i) {
            // Total winnings over the total stake. For 100 games at a bet of 3 the divisor is 300
            // coins.
            rates[i] = static_cast<double>(Expectation(NewMachineStart(setting), totals[i]) /
                                           static_cast<long double>(FirstGameCounts[i] * bet));
        }
    }
    return figures;
}

// The format must take exactly one double. Text beyond 63 characters is cut off, as snprintf never
// writes past the buffer.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Longer text is returned whole rather than cut, so a wide fraction shifts the columns after it
// but loses no digits.
std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

// "1 in N" for a chance above 0, "never" for 0
std::string OneIn(double chance) {
    return chance > 0 ? "1 in " + Format("%.1f", 1.0 / chance) : "never";
}

void WriteBet(std::ostream& out, const BetFigures& bet) {
    out << "\nBet " << bet.Bet
        << (bet.Bet == 1 ? " (line 1 lit)\n" : " (lines 1.." + std::to_string(bet.Bet) + " lit)\n");
    out << "  Mode  win per game (coins)             top prize per game\n";
    for (std::int32_t mode = 1; mode <= ModeCount; ++mode) {
        const ModeWin& win = bet.PerMode[static_cast<std::size_t>(mode - 1)];
        // The fraction and its decimal value are joined before padding, so the two together fill
        // one column of 33.
        out << "  " << mode << "     "
            << Padded(win.ExpectedWin.ToString() + " = " +
                          Format("%.6f", win.ExpectedWin.ToDouble()),
                      33)
            << win.TopPrizeChance.ToString() << " (" << OneIn(win.TopPrizeChance.ToDouble())
            << ")\n";
    }
    out << "  Long run: payout rate " << Format("%.12f", bet.LongRunPayoutRate) << ", top prize "
        << Format("%.12f", bet.LongRunTopPrizeChance) << " per game ("
        << OneIn(bet.LongRunTopPrizeChance) << " games)\n";
    out << "  Long-run share of games by Mode:   ";
    for (std::int32_t mode = 1; mode <= ModeCount; ++mode) {
        // Adds the share of this Mode over all Settings. The shares are rounded one by one when
        // printed, so the line may not add up to exactly 100%.
        long double share = 0;
        for (std::int32_t setting = 1; setting <= SettingCount; ++setting) {
            share += bet.Stationary[static_cast<std::size_t>(StateOf(setting, mode))];
        }
        out << ' ' << mode << ':' << Format("%.2f%%", static_cast<double>(100 * share));
    }
    out << "\n  Long-run share of games by Setting:";
    for (std::int32_t setting = 1; setting <= SettingCount; ++setting) {
        // The same sum the other way round, over the Modes of one Setting.
        long double share = 0;
        for (std::int32_t mode = 1; mode <= ModeCount; ++mode) {
            share += bet.Stationary[static_cast<std::size_t>(StateOf(setting, mode))];
        }
        out << ' ' << setting << ':' << Format("%.2f%%", static_cast<double>(100 * share));
    }
    out << "\n  New machine (Mode 3..7 alike), expected payout rate over the first games:\n";
    char text[64];
    out << "  Setting";
    for (const std::int64_t games : FirstGameCounts) {
        // The width of 16 matches that of the rates below, which keeps each heading above its
        // column.
        std::snprintf(text, sizeof text, "%16s", (std::to_string(games) + " games").c_str());
        out << text;
    }
    out << '\n';
    for (std::int32_t setting = 1; setting <= SettingCount; ++setting) {
        // Two spaces and seven places take up the same width as the heading "  Setting".
        std::snprintf(text, sizeof text, "  %-7d", setting);
        out << text;
        // Rates are stored in the order of FirstGameCounts, the order in which the heading was
        // written; a change to one needs the same change to the other.
        for (const double rate : bet.NewMachinePayoutRate[static_cast<std::size_t>(setting - 1)]) {
            std::snprintf(text, sizeof text, "%16.12f", rate);
            out << text;
        }
        out << '\n';
    }
}

} // namespace

MachineFigures AnalyseMachine(std::span<const std::int32_t> bets) {
    // The accepted outcomes do not depend on the bet, so one walk serves all bets.
    const AllModeOutcomes outcomes = EnumerateAllModes();
    MachineFigures figures;
    for (std::size_t mode = 0; mode < ModeCount; ++mode) {
        figures.Acceptance[mode] = outcomes[mode].Acceptance;
    }
    for (const std::int32_t bet : bets) {
        // Keeps the order given, and a bet listed twice is worked out and reported twice; with no
        // bets, only the acceptance chances are filled in.
        figures.Bets.push_back(FiguresOfBet(outcomes, bet));
    }
    return figures;
}

// Writes the acceptance table, then one section per bet, then the summary, so the bets are gone
// through twice.
void WriteMachineReport(std::ostream& out, const MachineFigures& figures) {
    out << "Exact payout analysis of the machine: every branch of the game's own draws is\n"
           "walked with its exact chance; nothing is sampled. The player always bets the same\n"
           "coins and never runs out of them (a real player can).\n";
    out << "\nChance that one outcome draw is accepted (a rejected draw is drawn again):\n";
    for (std::size_t mode = 0; mode < ModeCount; ++mode) {
        out << "  Mode " << mode + 1 << ": " << Padded(figures.Acceptance[mode].ToString(), 10)
            << " = " << Format("%.6f", figures.Acceptance[mode].ToDouble()) << '\n';
    }
    for (const BetFigures& bet : figures.Bets) {
        WriteBet(out, bet);
    }
    out << "\nSummary, long run\n  bet  payout rate      top prize per game  games per top prize\n";
    for (const BetFigures& bet : figures.Bets) {
        // The widths 17 and 20 are those of the first two figure headings, including the spaces
        // after them. The last figure is the mean number of games per top prize: a chance of 0.004
        // prints as 250.0.
        out << "  " << bet.Bet << "    " << Padded(Format("%.12f", bet.LongRunPayoutRate), 17)
            << Padded(Format("%.12f", bet.LongRunTopPrizeChance), 20)
            << Format("%.1f", 1.0 / bet.LongRunTopPrizeChance) << '\n';
    }
}

} // namespace pokorina::analysis
