// The figures of a simulated session, game by game: coins bet and won, top prizes, hits, the
// swings of the credit and the share of games by Mode and Setting.
#pragma once

#include "tools/simulation/SimulatedSession.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace pokorina::simulation {

class SessionTally {
  public:
    // a tally for a player betting `bet` coins a game from a credit of startCoins
    SessionTally(std::int32_t bet, std::int32_t startCoins);

    // counts one game that has ended
    void Add(const GameEnd& game);
    // adds the games of another session from the same start: the counts add up, the lowest
    // and highest credit are those of either session, the end credit becomes the other's
    void Merge(const SessionTally& other);

    std::int32_t Bet() const { return bet_; }
    std::int64_t Games() const { return games_; }
    std::int64_t CoinsBet() const { return games_ * bet_; }
    std::int64_t CoinsWon() const { return coinsWon_; }
    // coins won per coin bet; 0 before the first game
    double PayoutRate() const;
    std::int64_t TopPrizes() const { return topPrizes_; }
    std::int64_t Hits() const { return hits_; }
    std::int32_t StartCoins() const { return startCoins_; }
    std::int32_t EndCoins() const { return endCoins_; }
    std::int32_t LowestCoins() const { return lowestCoins_; }
    std::int32_t HighestCoins() const { return highestCoins_; }
    // games started in Mode / Setting 1..8 (index - 1), as the spin start saw them
    const std::array<std::int64_t, 8>& GamesByMode() const { return gamesByMode_; }
    const std::array<std::int64_t, 8>& GamesBySetting() const { return gamesBySetting_; }

  private:
    std::int32_t bet_;
    std::int32_t startCoins_;
    std::int64_t games_ = 0;
    std::int64_t coinsWon_ = 0;
    std::int64_t topPrizes_ = 0;
    std::int64_t hits_ = 0;
    std::int32_t endCoins_;
    std::int32_t lowestCoins_;
    std::int32_t highestCoins_;
    std::array<std::int64_t, 8> gamesByMode_{};
    std::array<std::int64_t, 8> gamesBySetting_{};
};

// "G S1S2S3 WIN REACH SETTING MODE COINS TICKS", without a line end
std::string TraceLine(const GameEnd& game);

// "games=N bet=B won=W rtp=R": B the coins bet per game, R = W / (N * B) with six decimals
std::string SummaryLine(const SessionTally& tally);

// the summary table of a session; stop tells why the player stopped early, if they did
void WriteSummaryTable(std::ostream& out, const SessionTally& tally, std::uint64_t seed,
                       PlayerStop stop);

// the summary table of a run in parts (independent sessions of one start, tallies merged):
// the run's seed, the merged totals, the credit's extremes over the parts and how many parts
// stopped early and why
void WritePartsSummaryTable(std::ostream& out, const SessionTally& totals, std::uint64_t seed,
                            std::int32_t parts, std::int32_t outOfCoins, std::int32_t creditLimit);

} // namespace pokorina::simulation
