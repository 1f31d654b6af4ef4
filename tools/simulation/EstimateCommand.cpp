/*
 * Reads a play history as a stream of play events and prints the figures worked out from them.
 * ForEachPlayEvent walks the entries and hands on those that are events, and ReadPlayEvents
 * gathers the same stream in a vector. WriteEstimate and WriteGoingOn only format results computed
 * elsewhere.
 */
#include "tools/simulation/EstimateCommand.h"

#include "counter/ObservedPlay.h"
#include "history/HistoryReader.h"
#include "history/SqliteConnection.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <stdexcept>

namespace pokorina::simulation {

namespace {

// Fixed to four decimals, so 0.125 prints as 0.1250 and a chance below 0.00005 as 0.0000; the
// printed chances need not add up to exactly 1.
std::string Chance(double chance) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", chance);
    return text;
}

} // namespace

std::int32_t ForEachPlayEvent(const std::filesystem::path& file, const PlayEventVisitor& visit) {
    std::int32_t coins = 0;
    try {
        ForEachHistoryEntry(file, [&](const HistoryEntry& entry) {
            // Taken before the filter, so the result is the credit of the last entry even if that
            // entry is no play event, and 0 for a history without entries.
            coins = entry.Coins;
            if (const std::optional<analysis::PlayEvent> event = counter::PlayEventOf(entry)) {
                visit(*event);
            }
        });
    } catch (const HistoryError& error) {
        // Puts the file's path before the reason. Events visited before the failure stay visited.
        throw std::runtime_error(file.string() + ": " + error.what());
    }
    return coins;
}

std::vector<analysis::PlayEvent> ReadPlayEvents(const std::filesystem::path& file) {
    std::vector<analysis::PlayEvent> events;
    ForEachPlayEvent(file, [&](const analysis::PlayEvent& event) { events.push_back(event); });
    return events;
}

void WriteEstimate(std::ostream& out, const analysis::SettingEstimate& estimate) {
    out << "games " << estimate.Games
        << (estimate.NewMachine ? " since the last new machine\n"
                                : " since the history began, on a machine kept in the coin "
                                  "file\n");
    for (std::size_t setting = 0; setting < estimate.Setting.size(); ++setting) {
        out << "setting " << setting + 1 << " p=" << Chance(estimate.Setting[setting]) << '\n';
    }
    for (std::size_t mode = 0; mode < estimate.Mode.size(); ++mode) {
        out << "mode " << mode + 1 << " p=" << Chance(estimate.Mode[mode]) << '\n';
    }
    // MostLikely counts from 1, like the printed numbers, hence the minus 1 when it indexes the
    // chances.
    const std::int32_t setting = analysis::MostLikely(estimate.Setting);
    const std::int32_t mode = analysis::MostLikely(estimate.Mode);
    out << "setting " << setting
        << " p=" << Chance(estimate.Setting[static_cast<std::size_t>(setting - 1)]) << " mode "
        << mode << " p=" << Chance(estimate.Mode[static_cast<std::size_t>(mode - 1)]) << '\n';
}

void WriteGoingOn(std::ostream& out, const analysis::GoingOnWorth& worth) {
    // The sign is always shown, so a gain of 12.34 reads +12.3.
    const auto coins = [](long double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%+.1f", static_cast<double>(value));
        return std::string(text);
    };
    // A negative cost is a gain from the top-up and is printed without its sign: -10 gives "with
    // the 10 coins". A cost of 0 keeps the wording of a cost.
    out << "going on at bet " << worth.Bet << ": " << coins(worth.ThisMachine)
        << " coins expected over the next " << worth.Games << " games, won less bet\n"
        << "a new machine instead: " << coins(worth.NewMachine)
        << (worth.NewMachineCost >= 0
                ? ", after the " + std::to_string(worth.NewMachineCost) + " coins it costs\n"
                : ", with the " + std::to_string(-worth.NewMachineCost) +
                      " coins its top-up gives\n");
}

} // namespace pokorina::simulation
