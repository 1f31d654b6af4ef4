#include "history/PlayHistory.h"

#include "history/HistorySchema.h"
#include "history/SqliteConnection.h"

#include <chrono>
#include <utility>

namespace pokorina {

namespace {

constexpr int BatchSize = 1000;

constexpr const char* InsertEntry =
    "INSERT INTO entries (time_ms, kind, coins, bet, stop1, stop2, stop3, win, reach, nudge2, "
    "nudge3, crawl) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

PlayHistory::PlayHistory(std::filesystem::path file, HistoryTroubleReport report,
                         HistoryCommits commits)
    : file_(std::move(file)), report_(std::move(report)), commits_(commits) {
    try {
        connection_ =
            std::make_unique<SqliteConnection>(file_, SqliteConnection::Access::ReadWriteCreate);
        if (connection_->ReadOnly()) {
            throw HistoryError("the file is read-only");
        }
        // Once taken, the lock stays with this run: two runs writing one history would
        // interleave their games. No waiting for a lock either: play must never stall.
        connection_->Execute("PRAGMA busy_timeout = 0");
        connection_->Execute("PRAGMA locking_mode = EXCLUSIVE");
        // A file that is not this game's history is left exactly as it was.
        const bool empty = IsEmptyHistory(*connection_);
        if (connection_->QueryText("PRAGMA journal_mode = WAL") != "wal") {
            throw HistoryError("the file cannot be switched to a write-ahead log");
        }
        // A commit is in the log file once its write returns, so a killed process loses
        // nothing committed; only the checkpoints wait for the disk.
        connection_->Execute("PRAGMA synchronous = NORMAL");
        if (empty) {
            CreateHistorySchema(*connection_);
        }
        insert_ = std::make_unique<SqliteStatement>(connection_->Prepare(InsertEntry));
    } catch (const HistoryError& error) {
        GiveUp(error.what());
    }
}

PlayHistory::~PlayHistory() {
    Commit();
    insert_.reset();
    connection_.reset();
}

void PlayHistory::AppendGame(const PlayedGame& game, std::int32_t coins) {
    Append(HistoryKind::Game, coins, &game);
}

void PlayHistory::AppendEvent(HistoryKind kind, std::int32_t coins) {
    Append(kind, coins, nullptr);
}

void PlayHistory::AppendUnfinishedSpin(std::int32_t bet, std::int32_t coins) {
    PlayedGame spin;
    spin.Bet = bet;
    Append(HistoryKind::UnfinishedSpin, coins, &spin);
}

void PlayHistory::Append(HistoryKind kind, std::int32_t coins, const PlayedGame* game) {
    if (!connection_) {
        return;
    }
    try {
        if (commits_ == HistoryCommits::InBatches && uncommitted_ == 0) {
            connection_->Execute("BEGIN");
        }
        insert_->Bind(1, NowMs());
        insert_->Bind(2, std::string(HistoryKindName(kind)));
        insert_->Bind(3, coins);
        if (kind == HistoryKind::UnfinishedSpin) {
            insert_->Bind(4, game->Bet);
        } else if (game != nullptr) {
            const std::int64_t columns[] = {game->Bet,     game->Stop[0], game->Stop[1],
                                            game->Stop[2], game->Win,     game->Reach,
                                            game->Nudge2,  game->Nudge3,  game->Crawl ? 1 : 0};
            int place = 4;
            for (const std::int64_t value : columns) {
                insert_->Bind(place++, value);
            }
        }
        insert_->Step();
        insert_->Reset();
        if (commits_ == HistoryCommits::InBatches && ++uncommitted_ == BatchSize) {
            Commit();
        }
    } catch (const HistoryError& error) {
        GiveUp(error.what());
    }
}

void PlayHistory::Commit() {
    if (!connection_ || uncommitted_ == 0) {
        return;
    }
    try {
        uncommitted_ = 0;
        connection_->Execute("COMMIT");
    } catch (const HistoryError& error) {
        GiveUp(error.what());
    }
}

void PlayHistory::GiveUp(const std::string& reason) {
    if (connection_) {
        connection_->RollBack();
    }
    insert_.reset();
    connection_.reset();
    if (report_) {
        report_("the play history cannot be kept in " + file_.string() + " (" + reason + ")");
    }
}

} // namespace pokorina
