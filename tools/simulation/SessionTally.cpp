/*
 * Counts the games of a session as they end and turns the counts into text. Add takes one game at
 * a time and Merge joins the tallies of sessions played apart; both keep plain sums and extremes,
 * and the rates are worked out when asked for. The writers read a tally through its getters:
 * TraceLine and SummaryLine give single lines, and the two tables share their middle rows and
 * differ in how they show the credit and an early stop.
 */
#include "tools/simulation/SessionTally.h"

#include "game/GameRecord.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace pokorina::simulation {

namespace {

std::string Format(const char* format, double value) {
    // snprintf cuts the text at 63 characters and still ends it with a null, so a huge value
    // cannot overrun the buffer.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Share(std::int64_t part, std::int64_t whole) {
    // With no games the share is 0.00% rather than a division by zero; 25 of 200 gives 12.50%.
    return Format("%.2f%%",
                  whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
}

void WriteShares(std::ostream& out, const char* label, const std::array<std::int64_t, 8>& games,
                 std::int64_t total) {
    out << label;
    for (std::size_t i = 0; i < games.size(); ++i) {
        out << ' ' << i + 1 << ':' << Share(games[i], total);
    }
    out << '\n';
}

} // namespace

// Both extremes begin at the starting credit, so a session that only gains coins has its start as
// its lowest, and one without games has all four credits equal.
SessionTally::SessionTally(std::int32_t bet, std::int32_t startCoins)
    : bet_(bet), startCoins_(startCoins), endCoins_(startCoins), lowestCoins_(startCoins),
      highestCoins_(startCoins) {}

void SessionTally::Add(const GameEnd& game) {
    ++games_;
    coinsWon_ += game.Win;
    // A top prize is counted here and again as a hit below, so topPrizes_ is a part of hits_.
    if (game.Win == TopPrizeWin) {
        ++topPrizes_;
    }
    if (game.Win > 0) {
        ++hits_;
    }
    endCoins_ = game.Coins;
    lowestCoins_ = std::min(lowestCoins_, game.Coins);
    highestCoins_ = std::max(highestCoins_, game.Coins);
    // Values 1..8 map to places 0..7. A 0 turns into a huge unsigned index, for which at() throws
    // std::out_of_range; the counts above have already changed by then.
    ++gamesByMode_.at(static_cast<std::size_t>(game.ModeAtSpin - 1));
    ++gamesBySetting_.at(static_cast<std::size_t>(game.SettingAtSpin - 1));
}

// Both tallies must have the same bet: CoinsBet multiplies the joined game count by this tally's
// own bet, and nothing here compares the two.
void SessionTally::Merge(const SessionTally& other) {
    games_ += other.games_;
    coinsWon_ += other.coinsWon_;
    topPrizes_ += other.topPrizes_;
    hits_ += other.hits_;
    endCoins_ = other.endCoins_;
    lowestCoins_ = std::min(lowestCoins_, other.lowestCoins_);
    highestCoins_ = std::max(highestCoins_, other.highestCoins_);
    for (std::size_t i = 0; i < gamesByMode_.size(); ++i) {
        gamesByMode_[i] += other.gamesByMode_[i];
        gamesBySetting_[i] += other.gamesBySetting_[i];
    }
}

double SessionTally::PayoutRate() const {
    // 200 games at bet 3 that won 540 coins give 540 / 600 = 0.9.
    return games_ > 0 ? static_cast<double>(coinsWon_) / static_cast<double>(CoinsBet()) : 0.0;
}

std::string TraceLine(const GameEnd& game) {
    std::string line = std::to_string(game.Number) + ' ';
    for (const std::int32_t index : game.StopIndex) {
        // The stop indexes are joined without spaces: game 12 with stops 3, 0 and 5 begins "12
        // 305".
        line += std::to_string(index);
    }
    // The conversions give the list one element type, which its deduction needs.
    for (const std::int64_t value :
         {std::int64_t{game.Win}, std::int64_t{game.Reach}, std::int64_t{game.Setting},
          std::int64_t{game.Mode}, std::int64_t{game.Coins}, game.Ticks}) {
        line += ' ' + std::to_string(value);
    }
    return line;
}

std::string SummaryLine(const SessionTally& tally) {
    return "games=" + std::to_string(tally.Games()) + " bet=" + std::to_string(tally.Bet()) +
           " won=" + std::to_string(tally.CoinsWon()) +
           " rtp=" + Format("%.6f", tally.PayoutRate());
}

namespace {

// The rows after the games row that a session and a run in parts share.
void WriteTotals(std::ostream& out, const SessionTally& tally) {
    const std::int64_t games = tally.Games();
    out << "bet per game         " << tally.Bet() << '\n';
    out << "coins bet            " << tally.CoinsBet() << '\n';
    out << "coins won            " << tally.CoinsWon() << '\n';
    out << "payout rate          " << Format("%.6f", tally.PayoutRate()) << '\n';
    out << "top prizes           " << tally.TopPrizes();
    // 10000 games with 40 top prizes print "one in 250.0 games"; without a top prize there is
    // nothing to divide by.
    if (tally.TopPrizes() > 0) {
        out << " (one in "
            << Format("%.1f", static_cast<double>(games) / static_cast<double>(tally.TopPrizes()))
            << " games)";
    }
    out << '\n';
    out << "hit rate             " << Share(tally.Hits(), games) << " of games win\n";
}

void WriteShareRows(std::ostream& out, const SessionTally& tally) {
    // These labels are one column shorter than those of the other rows because WriteShares puts a
    // space before each share.
    WriteShares(out, "games by Mode       ", tally.GamesByMode(), tally.Games());
    WriteShares(out, "games by Setting    ", tally.GamesBySetting(), tally.Games());
}

} // namespace

void WriteSummaryTable(std::ostream& out, const SessionTally& tally, std::uint64_t seed,
                       PlayerStop stop) {
    out << "seed                 " << seed << '\n';
    out << "games                " << tally.Games();
    if (stop == PlayerStop::OutOfCoins) {
        out << " (the player ran out of coins)";
    } else if (stop == PlayerStop::CreditLimit) {
        out << " (the credit passed 2147483647 coins and wrapped)";
    }
    out << '\n';
    WriteTotals(out, tally);
    out << "coins                start " << tally.StartCoins() << ", end " << tally.EndCoins()
        << ", lowest " << tally.LowestCoins() << ", highest " << tally.HighestCoins() << '\n';
    WriteShareRows(out, tally);
}

void WritePartsSummaryTable(std::ostream& out, const SessionTally& totals, std::uint64_t seed,
                            std::int32_t parts, std::int32_t outOfCoins, std::int32_t creditLimit) {
    out << "seed                 " << seed << ", in " << parts
        << " parts with seeds derived from it\n";
    out << "games                " << totals.Games();
    if (outOfCoins > 0) {
        out << " (the player ran out of coins in " << outOfCoins << " parts)";
    }
    // Unlike a single session, a run in parts can have both reasons at once, so both notes may be
    // printed.
    if (creditLimit > 0) {
        out << " (the credit passed 2147483647 coins and wrapped in " << creditLimit << " parts)";
    }
    out << '\n';
    WriteTotals(out, totals);
    // The end credit is left out: after merging it is just that of the last part merged.
    out << "coins                start " << totals.StartCoins() << " in each part, lowest "
        << totals.LowestCoins() << ", highest " << totals.HighestCoins() << " in any part\n";
    WriteShareRows(out, totals);
}

} // namespace pokorina::simulation
