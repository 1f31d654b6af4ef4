/*
 * Translates history kinds to their stored names and back by searching one shared table, so both
 * directions agree.
 */
#include "history/HistoryEntry.h"

#include <utility>

namespace pokorina {

namespace {

// A new kind needs a row here. Changing a name makes entries already stored under the old one read
// back as nothing.
constexpr std::pair<HistoryKind, std::string_view> KindNames[] = {
    {HistoryKind::RunStart, "run-start"},
    {HistoryKind::FreshCredit, "fresh-credit"},
    {HistoryKind::NewMachine, "new-machine"},
    {HistoryKind::Password, "password"},
    {HistoryKind::Quit, "quit"},
    {HistoryKind::Game, "game"},
    {HistoryKind::UnfinishedSpin, "unfinished-spin"},
};

} // namespace

std::string_view HistoryKindName(HistoryKind kind) {
    for (const auto& [known, name] : KindNames) {
        if (known == kind) {
            return name;
        }
    }
    // A kind without a row gives an empty name instead of an error.
    return {};
}

std::optional<HistoryKind> HistoryKindNamed(std::string_view name) {
    for (const auto& [kind, known] : KindNames) {
        if (known == name) {
            return kind;
        }
    }
    return std::nullopt;
}

} // namespace pokorina
