// The history read entry by entry: the same entries as the whole reading, in order, as they
// stood when the reading began, and a reading ended early by its reader leaves the file to be
// read and written on; read in pieces of any size, the same entries as one reading.
#include "history/HistoryReader.h"
#include "history/PlayHistory.h"
#include "history/SqliteConnection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace pokorina {
namespace {

// Writes a small history through PlayHistory into a fresh folder and reads it back in several
// ways, comparing what the visitors collect with what was appended. ForEachHistoryEntry and
// ForEachHistoryEntryUpTo hand entries to a visitor in one go, HistoryEntriesInPieces does it over
// several ReadPiece calls, and ReadHistory returns them as a vector. In two of the tests the
// writer stays open and appends during or between the readings. SetUp only chooses the file's
// path, so the file exists once a writer has opened it.
class HistoryStream : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("pokorina-history-stream-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        file_ = folder_ / "History.db";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    std::filesystem::path file_;
};

TEST_F(HistoryStream, HandsOverTheEntriesAsTheyStoodWhenTheReadingBegan) {
    // The callback fails the test, so a writer that reports trouble is noticed even where no later
    // check would show it.
    PlayHistory writer(file_, [](const std::string& message) { FAIL() << message; });
    writer.AppendEvent(HistoryKind::RunStart, 40);
    writer.AppendEvent(HistoryKind::NewMachine, 50);
    writer.AppendGame({3, {6, 6, 6}, 200, 2, 0, 1, true}, 247);
    writer.AppendUnfinishedSpin(2, 245);

    std::vector<HistoryEntry> streamed;
    ForEachHistoryEntry(file_, [&](const HistoryEntry& entry) {
        streamed.push_back(entry);
        // a game written while the reading goes on belongs to the next reading
        if (streamed.size() == 1) {
            // Written at the first visit, with three entries still to come, so a reading that
            // looked at the file afresh would hand over a fifth.
            writer.AppendGame({1, {6, 6, 6}, 200, 2, 0, 0, false}, 444);
        }
    });
    ASSERT_EQ(streamed.size(), 4u);
    for (std::size_t i = 0; i < streamed.size(); ++i) {
        // Ids count from 1 in the order of appending: index 0 has id 1, index 3 has id 4.
        EXPECT_EQ(streamed[i].Id, static_cast<std::int64_t>(i + 1));
    }
    EXPECT_EQ(streamed[0].Kind, HistoryKind::RunStart);
    EXPECT_EQ(streamed[1].Kind, HistoryKind::NewMachine);
    EXPECT_EQ(streamed[2].Kind, HistoryKind::Game);
    EXPECT_EQ(streamed[2].Coins, 247);
    EXPECT_EQ(streamed[2].Game.Bet, 3);
    EXPECT_EQ(streamed[2].Game.Stop[2], 6);
    EXPECT_EQ(streamed[2].Game.Win, 200);
    // The value before it in the appended game is 0, so a mix-up of the two columns would show
    // here.
    EXPECT_EQ(streamed[2].Game.Nudge3, 1);
    EXPECT_TRUE(streamed[2].Game.Crawl);
    EXPECT_EQ(streamed[3].Kind, HistoryKind::UnfinishedSpin);
    EXPECT_EQ(streamed[3].Game.Bet, 2);

    // A new reading sees the four entries and the game appended during the first one, which has
    // the credit 444.
    const std::vector<HistoryEntry> whole = ReadHistory(file_);
    ASSERT_EQ(whole.size(), 5u);
    EXPECT_EQ(whole[4].Coins, 444);
}

TEST_F(HistoryStream, AReaderThatStopsLeavesTheFileToReadAndWriteOn) {
    {
        PlayHistory writer(file_, [](const std::string& message) { FAIL() << message; });
        writer.AppendEvent(HistoryKind::RunStart, 100);
        writer.AppendEvent(HistoryKind::FreshCredit, 50);
        writer.AppendEvent(HistoryKind::Quit, 45);
    }
    int seen = 0;
    // The visitor's own exception comes out through ForEachHistoryEntry to the caller.
    EXPECT_THROW(ForEachHistoryEntry(file_,
                                     [&](const HistoryEntry&) {
                                         if (++seen == 2) {
                                             throw std::runtime_error("enough");
                                         }
                                     }),
                 std::runtime_error);
    // The third entry is not visited after the throw on the second.
    EXPECT_EQ(seen, 2);
    {
        // A lock left behind by the abandoned reading would show here, as a message or as a writer
        // that no longer works.
        PlayHistory writer(file_, [](const std::string& message) { FAIL() << message; });
        writer.AppendEvent(HistoryKind::RunStart, 45);
        EXPECT_TRUE(writer.Working());
    }
    EXPECT_EQ(ReadHistory(file_).size(), 4u);
    // A file that does not exist is an error, not an empty history.
    EXPECT_THROW(ForEachHistoryEntry(folder_ / "none.db", [](const HistoryEntry&) {}),
                 HistoryError);
}

TEST_F(HistoryStream, PiecesOfAnySizeHandTheEntriesOfOneReading) {
    PlayHistory writer(file_, [](const std::string& message) { FAIL() << message; });
    writer.AppendEvent(HistoryKind::RunStart, 40);
    writer.AppendEvent(HistoryKind::NewMachine, 50);
    writer.AppendGame({3, {6, 6, 6}, 200, 2, 0, 1, true}, 247);
    writer.AppendGame({1, {1, 2, 3}, 0, 0, 0, 0, false}, 246);
    writer.AppendUnfinishedSpin(2, 244);
    writer.AppendEvent(HistoryKind::RunStart, 244);
    writer.AppendGame({2, {7, 7, 7}, 100, 1, 1, 2, false}, 342);
    // the entries up to 6, as the runs before the one that wrote entry 7 left them
    std::vector<HistoryEntry> whole;
    ForEachHistoryEntryUpTo(file_, 6, [&](const HistoryEntry& entry) { whole.push_back(entry); });
    ASSERT_EQ(whole.size(), 6u);

    // Sizes 1 to 7: from one entry a piece, through all six at once, to one more than there are.
    for (std::size_t most = 1; most <= whole.size() + 1; ++most) {
        SCOPED_TRACE("pieces of " + std::to_string(most));
        HistoryEntriesInPieces reading(file_, 6);
        std::vector<HistoryEntry> pieces;
        int piecesRead = 0;
        bool more = true;
        while (more) {
            std::size_t handed = 0;
            more = reading.ReadPiece(most, [&](const HistoryEntry& entry) {
                pieces.push_back(entry);
                ++handed;
            });
            EXPECT_LE(handed, most);
            ++piecesRead;
            // Bounds the loop if ReadPiece kept answering true. Pieces of one need six calls for
            // six entries, and eight leaves room for a last call that hands over nothing.
            ASSERT_LE(piecesRead, 8);
            // the game goes on writing between the pieces
            writer.AppendGame({1, {1, 1, 2}, 0, 0, 0, 0, false}, 341);
            // These games get ids from 8 on, past the limit of 6, so the pieces must still add up
            // to the same six entries.
            EXPECT_TRUE(writer.Working());
        }
        EXPECT_EQ(pieces, whole);
        // A reading that has ended stays ended: it answers false again and visits nothing.
        EXPECT_FALSE(reading.ReadPiece(most, [](const HistoryEntry&) { FAIL(); }));
    }
    // a visit that throws ends the piece; the next begins again at the entry it threw on
    HistoryEntriesInPieces reading(file_, 6);
    std::vector<std::int64_t> ids;
    // The throw comes before the push, so ids holds 1 and 2 here. The loop below goes on with 3 to
    // 6, and entry 3 is neither lost nor doubled.
    EXPECT_THROW(reading.ReadPiece(4,
                                   [&](const HistoryEntry& entry) {
                                       if (entry.Id == 3) {
                                           throw std::runtime_error("enough");
                                       }
                                       ids.push_back(entry.Id);
                                   }),
                 std::runtime_error);
    while (reading.ReadPiece(4, [&](const HistoryEntry& entry) { ids.push_back(entry.Id); })) {
    }
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));

    // Naming a missing file in the constructor does not throw; the first ReadPiece does.
    HistoryEntriesInPieces missing(folder_ / "none.db", 6);
    EXPECT_THROW(missing.ReadPiece(4, [](const HistoryEntry&) {}), HistoryError);
}

} // namespace
} // namespace pokorina
