// The floor of pokorina-sim estimate's time and memory: the forward filter run straight over
// the rows of a play history as SQLite hands them over, with nothing checked and nothing kept
// but the filter, the game likelihoods it needs and the database's own cache.
//   pokorina_plain_forward_filter HISTORY
// prints the chance of each Setting after the last row.
#include "analysis/GameLikelihood.h"
#include "analysis/SettingEstimate.h"
#include "analysis/StateFilter.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <optional>

using namespace pokorina::analysis;

int main(int argc, char** argv) {
    sqlite3* db = nullptr;
    if (argc != 2 || sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "usage: pokorina_plain_forward_filter HISTORY\n");
        return 2;
    }
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT kind, bet, stop1, stop2, stop3, nudge2, nudge3, crawl FROM "
                           "entries ORDER BY id",
                           -1, &rows, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    GameLikelihood likelihood;
    std::optional<StateFilter<long double>> filter;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const char* kind = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        const int bet = sqlite3_column_int(rows, 1);
        if (std::strcmp(kind, "new-machine") == 0) {
            filter.emplace(likelihood.NewMachineStates());
        } else if (std::strcmp(kind, "game") == 0 || std::strcmp(kind, "unfinished-spin") == 0) {
            if (!filter) {
                filter.emplace(SessionStart(false, bet, likelihood));
            }
            if (kind[0] == 'u') {
                filter->Pass(likelihood.UnseenSpin(bet));
                continue;
            }
            ObservedGame game;
            game.Bet = bet;
            game.Stops = {sqlite3_column_int(rows, 2), sqlite3_column_int(rows, 3),
                          sqlite3_column_int(rows, 4)};
            game.Reel2Nudged = sqlite3_column_int(rows, 5) > 0;
            game.Reel3Nudged = sqlite3_column_int(rows, 6) > 0;
            game.Reel3Crawled = sqlite3_column_int(rows, 7) != 0;
            filter->Observe(likelihood.ExtendedStepsOf(game));
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    if (!filter) {
        filter.emplace(SessionStart(false, 1, likelihood));
    }
    const auto settings = filter->Settings();
    for (std::size_t setting = 0; setting < settings.size(); ++setting) {
        std::printf("setting %zu p=%.4f\n", setting + 1, static_cast<double>(settings[setting]));
    }
    return 0;
}
