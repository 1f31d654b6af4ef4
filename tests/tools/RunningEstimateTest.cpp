// The estimate kept game by game, as the data counter keeps it, prints after every event what
// pokorina-sim estimate prints for the history up to that event.
#include "analysis/RunningEstimate.h"
#include "SimRun.h"
#include "history/PlayHistory.h"
#include "tools/simulation/EstimateCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace pokorina::simulation {
namespace {

using RunningEstimate = testing::SimRun;

std::string Printed(const analysis::SettingEstimate& estimate) {
    std::ostringstream out;
    WriteEstimate(out, estimate);
    return out.str();
}

// Four runs of seeded games on one history: a machine kept in the coin file (its session begun
// by an unfinished spin of another bet than its games), then three new machines, with
// unfinished spins between the runs.
TEST_F(RunningEstimate, PrintsAfterEveryEventWhatTheWholeHistoryPrints) {
    const std::string history = (folder_ / "History.db").string();
    const auto append = [&](auto write) {
        // entries of the simulator's own kind, so that its runs may go on in the same file
        PlayHistory written(
            history, [](const std::string& message) { FAIL() << message; },
            HistoryCommits::EveryEntry, HistoryOpening::AtOnce, HistoryOrigin::Simulated);
        write(written);
    };
    append([](PlayHistory& written) {
        written.AppendEvent(HistoryKind::RunStart, 1000);
        written.AppendUnfinishedSpin(5, 995);
    });
    ASSERT_EQ(Run({"simulate", "--seed", "31", "--setting", "6", "--mode", "5", "--coins", "995",
                   "--bet", "3", "--games", "150", "--history", history}),
              0)
        << err_.str();
    // new machines as the menu opens them, whose draws the simulation is given
    append([](PlayHistory& written) {
        written.AppendUnfinishedSpin(2, 900);
        written.AppendEvent(HistoryKind::NewMachine, 720);
    });
    ASSERT_EQ(Run({"simulate", "--seed", "32", "--setting", "2", "--mode", "4", "--coins", "720",
                   "--bet", "1", "--games", "100", "--history", history}),
              0)
        << err_.str();
    append([](PlayHistory& written) { written.AppendEvent(HistoryKind::NewMachine, 2000); });
    ASSERT_EQ(Run({"simulate", "--seed", "33", "--setting", "8", "--mode", "7", "--coins", "2000",
                   "--bet", "5", "--games", "80", "--history", history}),
              0)
        << err_.str();
    // a start with too few coins draws its own new machine
    append([](PlayHistory& written) { written.AppendUnfinishedSpin(4, 30); });
    ASSERT_EQ(Run({"simulate", "--seed", "34", "--coins", "30", "--bet", "1", "--games", "20",
                   "--history", history}),
              0)
        << err_.str();

    const std::vector<analysis::PlayEvent> events = ReadPlayEvents(history);
    analysis::GameLikelihood likelihood;
    analysis::RunningEstimate running(likelihood);
    EXPECT_EQ(Printed(running.Figures()), Printed(analysis::EstimateSetting({}, likelihood)));
    int newMachines = 0;
    int unfinished = 0;
    for (std::size_t event = 0; event < events.size(); ++event) {
        SCOPED_TRACE("event " + std::to_string(event + 1));
        running.Add(events[event]);
        const analysis::SettingEstimate whole = analysis::EstimateSetting(
            std::span<const analysis::PlayEvent>(events).first(event + 1), likelihood);
        ASSERT_EQ(Printed(running.Figures()), Printed(whole));
        newMachines += events[event].What == analysis::PlayEvent::Kind::NewMachine ? 1 : 0;
        unfinished += events[event].What == analysis::PlayEvent::Kind::UnfinishedSpin ? 1 : 0;
    }
    // what the history was meant to hold: 350 games, three new machines, three unfinished spins
    EXPECT_EQ(events.size(), 356u);
    EXPECT_EQ(newMachines, 3);
    EXPECT_EQ(unfinished, 3);
    EXPECT_EQ(running.Games(), 20);
    EXPECT_TRUE(running.NewMachine());
}

} // namespace
} // namespace pokorina::simulation
