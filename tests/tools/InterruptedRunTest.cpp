// Ctrl+C on a long simulation: the run ends after the games under way with the summary of the
// games played so far, their history committed, and status 130; its progress line, in parts
// too, gives the time left.
#include "SimRun.h"
#include "history/HistoryReader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <thread>

#include <unistd.h>

namespace pokorina::simulation {
namespace {

class InterruptedRun : public testing::SimRun {
  protected:
    // sets the stop flag once seen() holds, or after a minute
    void StopOnce(std::function<bool()> seen) {
        stopper_ = std::thread([this, seen = std::move(seen)] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            while (!seen() && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            stop_ = true;
        });
    }
    void TearDown() override {
        if (stopper_.joinable()) {
            stopper_.join();
        }
        if (progress_ != nullptr) {
            std::fclose(progress_);
        }
        SimRun::TearDown();
    }

    // the games line of the summary table
    std::int64_t SummaryGames() const {
        std::smatch match;
        const std::string out = out_.str();
        return std::regex_search(out, match, std::regex("\ngames +([0-9]+)\n"))
                   ? std::stoll(match[1])
                   : -1;
    }

    std::thread stopper_;
};

std::int64_t GamesIn(const std::vector<HistoryEntry>& entries) {
    std::int64_t games = 0;
    for (const HistoryEntry& entry : entries) {
        games += entry.Kind == HistoryKind::Game ? 1 : 0;
    }
    return games;
}

TEST_F(InterruptedRun, SimulateEndsWithTheSummaryOfItsGamesAndTheirHistory) {
    const std::filesystem::path history = folder_ / "simulated.db";
    StopOnce([&] {
        // Read only once the run has set the file up in its write-ahead log, where a reader
        // never stands in the way of its writes (a reader during the setting up would).
        if (!std::filesystem::exists(history.string() + "-wal")) {
            return false;
        }
        try {
            return ReadHistory(history).size() > 1000;
        } catch (const HistoryError&) {
            return false; // not yet made
        }
    });
    EXPECT_EQ(
        Run({"simulate", "--seed", "3", "--games", "1000000000", "--history", history.string()}),
        130)
        << err_.str();
    const std::int64_t games = SummaryGames();
    EXPECT_GT(games, 1000) << out_.str();
    EXPECT_LT(games, 1000000000);
    EXPECT_EQ(GamesIn(ReadHistory(history)), games) << "the last games are committed";
    EXPECT_EQ(err_.str(), "pokorina-sim: interrupted after " + std::to_string(games) + " games\n");
}

TEST_F(InterruptedRun, ARunInPartsShowsTheTimeLeftAndEndsWithItsSummary) {
    progress_ = std::tmpfile();
    ASSERT_NE(progress_, nullptr);
    const auto shown = [this] {
        std::string text(4096, '\0');
        const ssize_t got = ::pread(::fileno(progress_), text.data(), text.size(), 0);
        text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return text;
    };
    StopOnce([&] { return shown().find(" left") != std::string::npos; });
    EXPECT_EQ(Run({"simulate", "--seed", "3", "--jobs", "3", "--games", "1000000000"}), 130)
        << err_.str();
    const std::int64_t games = SummaryGames();
    EXPECT_GT(games, 0) << out_.str();
    EXPECT_LT(games, 1000000000);
    EXPECT_TRUE(std::regex_search(
        shown(), std::regex("\r[0-9]+ of 1000000000 games \\([0-9.]+%\\), [0-9]+ games/s, "
                            "about [0-9]+ (s|min [0-9]{2} s|h [0-9]{2} min|d [0-9]+ h) left")))
        << shown();
}

} // namespace
} // namespace pokorina::simulation
