// The play history as the game keeps it: every finished game with what the player saw of it,
// and the events that change what the player knows, with the credit after each.
#include "FormFixture.h"

#include "history/HistoryReader.h"
#include "tests/support/WaitUntil.h"

#include <chrono>
#include <set>
#include <thread>

namespace pokorina {
namespace {

using testing::FormFixture;

class PlayHistoryKeeping : public FormFixture {
  protected:
    std::vector<HistoryEntry> Entries() { return ReadHistory(HistoryFile()); }

    static std::vector<HistoryKind> KindsOf(const std::vector<HistoryEntry>& entries) {
        std::vector<HistoryKind> kinds;
        for (const HistoryEntry& entry : entries) {
            kinds.push_back(entry.Kind);
        }
        return kinds;
    }
    static std::vector<std::int32_t> CoinsOf(const std::vector<HistoryEntry>& entries) {
        std::vector<std::int32_t> coins;
        for (const HistoryEntry& entry : entries) {
            coins.push_back(entry.Coins);
        }
        return coins;
    }
};

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The test watches the reels itself: a nudge is the standing reel's move across the key press
// that starts the spin, a crawl a tick in which reel 3 at full speed moves one pixel only.
TEST_F(PlayHistoryKeeping, EveryGameIsKeptWithWhatThePlayerSawOfIt) {
    const std::int64_t before = NowMs();
    // Setting 8 and Mode 3 at five coins soon fall to Mode 2, rich in reaches and top prizes.
    CreatePlaying(100000, 8, 3, 5);
    std::vector<PlayedGame> seen;
    std::vector<std::int32_t> coinsAfter;
    PlayedGame game;
    for (int tick = 0; seen.size() < 150; ++tick) {
        ASSERT_LT(tick, 150 * 1000) << "the games did not end";
        const GameRecord& record = Record();
        if (record.GameState == gsPlay && record.Phase == phIdle) {
            game = PlayedGame();
            const std::int32_t reel2 = record.Reels[2].Position;
            const std::int32_t reel3 = record.Reels[3].Position;
            for (int coin = 0; coin < 5; ++coin) {
                Press(VK_SPACE);
            }
            game.Nudge2 = record.Reels[2].Position - reel2;
            game.Nudge3 = record.Reels[3].Position - reel3;
        }
        const std::int32_t reel3Before = record.Reels[3].Position;
        const bool playing = record.GameState == gsPlay;
        Tick();
        const std::int32_t moved = (reel3Before - record.Reels[3].Position + 280) % 280;
        if (playing && record.Reels[3].Motion == rmFullSpeed && moved == 1) {
            game.Crawl = true;
        }
        if (playing && record.GameState == gsPrepare) {
            game.Bet = record.Bet;
            game.Stop = {record.Reels[1].StopIndex, record.Reels[2].StopIndex,
                         record.Reels[3].StopIndex};
            game.Win = record.WinDisplay;
            game.Reach = record.Reach;
            seen.push_back(game);
            coinsAfter.push_back(record.Coins);
        }
    }
    form.reset();
    const std::int64_t after = NowMs();

    const std::vector<HistoryEntry> entries = Entries();
    ASSERT_EQ(entries.size(), seen.size() + 1);
    EXPECT_EQ(entries[0].Kind, HistoryKind::RunStart);
    EXPECT_EQ(entries[0].Coins, 100000);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const HistoryEntry& entry = entries[i + 1];
        SCOPED_TRACE("game " + std::to_string(i + 1));
        EXPECT_EQ(entry.Id, static_cast<std::int64_t>(i) + 2);
        EXPECT_EQ(entry.Kind, HistoryKind::Game);
        EXPECT_EQ(entry.Game, seen[i]);
        EXPECT_EQ(entry.Coins, coinsAfter[i]);
        EXPECT_EQ(entry.Coins, entries[i].Coins - 5 + entry.Game.Win);
        EXPECT_GE(entry.TimeMs, entries[i].TimeMs);
    }
    EXPECT_GE(entries.front().TimeMs, before);
    EXPECT_LE(entries.back().TimeMs, after);

    // The run must have shown every tell, or the comparison above proved little.
    std::set<std::int32_t> nudges2, nudges3, reaches;
    bool crawled = false;
    for (const PlayedGame& played : seen) {
        nudges2.insert(played.Nudge2);
        nudges3.insert(played.Nudge3);
        reaches.insert(played.Reach);
        crawled = crawled || played.Crawl;
    }
    EXPECT_EQ(nudges2, (std::set<std::int32_t>{0, 1}));
    EXPECT_TRUE(nudges3.contains(1));
    EXPECT_EQ(reaches, (std::set<std::int32_t>{0, 1, 2}));
    EXPECT_TRUE(crawled);
    EXPECT_TRUE(historyMessages.empty());
}

TEST_F(PlayHistoryKeeping, MenuChoicesAndQuittingAreKeptWithTheCoinsAfterThem) {
    CreatePlaying(100);
    Press(VK_F1);
    Press(VK_DOWN);
    Press(VK_SPACE); // a fresh credit: 50
    Tick();
    Press(VK_F1);
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_SPACE); // the password: 25
    Tick();
    Press(VK_SPACE); // back to the menu
    Press(VK_UP);
    Press(VK_SPACE); // a new machine: 20, topped up to 50 by its tick
    Tick();
    Tick();
    Press(VK_ESCAPE); // quitting: 45
    form.reset();

    const std::vector<HistoryEntry> entries = Entries();
    EXPECT_EQ(KindsOf(entries),
              (std::vector<HistoryKind>{HistoryKind::RunStart, HistoryKind::FreshCredit,
                                        HistoryKind::Password, HistoryKind::NewMachine,
                                        HistoryKind::Quit}));
    EXPECT_EQ(CoinsOf(entries), (std::vector<std::int32_t>{100, 50, 25, 50, 45}));
    for (const HistoryEntry& entry : entries) {
        EXPECT_EQ(entry.Game, PlayedGame()) << "an event has no game columns";
    }
}

// A run that ends while the reels run, or while a win is paid out, leaves the spin that moved
// the machine as an unfinished spin with its bet; a run that ends between games leaves none.
TEST_F(PlayHistoryKeeping, ARunEndedDuringAGameLeavesItsSpinUnfinished) {
    struct EndCase {
        const char* name;
        int ticksAfterTheStart; // -1: the run ends before the spin starts
        bool closeBox;          // the close box instead of Esc
        bool processEnd;        // the saves for the process's end come before the form goes
        std::vector<HistoryKind> kinds;
    };
    const EndCase cases[] = {
        {"Esc while the reels run",
         3,
         false,
         false,
         {HistoryKind::RunStart, HistoryKind::Quit, HistoryKind::UnfinishedSpin}},
        {"the close box while the reels run",
         3,
         true,
         false,
         {HistoryKind::RunStart, HistoryKind::UnfinishedSpin}},
        {"the close box while the reels run, saved for the process's end",
         3,
         true,
         true,
         {HistoryKind::RunStart, HistoryKind::UnfinishedSpin}},
        {"Esc with the coins bet but the reels standing",
         -1,
         false,
         false,
         {HistoryKind::RunStart, HistoryKind::Quit}},
    };
    for (const EndCase& end : cases) {
        SCOPED_TRACE(end.name);
        std::filesystem::remove(HistoryFile());
        CreatePlaying(100, 4, 5, 3);
        Press(VK_SPACE);
        Press(VK_SPACE);
        if (end.ticksAfterTheStart >= 0) {
            Press(VK_RETURN);
            for (int tick = 0; tick < end.ticksAfterTheStart; ++tick) {
                Tick();
            }
        }
        if (!end.closeBox) {
            Press(VK_ESCAPE);
        }
        if (end.processEnd) {
            form->SaveForTheEnd();
            EXPECT_EQ(KindsOf(Entries()), end.kinds) << "kept before the form goes";
        }
        form.reset();
        const std::vector<HistoryEntry> entries = Entries();
        EXPECT_EQ(KindsOf(entries), end.kinds);
        if (entries.back().Kind == HistoryKind::UnfinishedSpin) {
            EXPECT_EQ(entries.back().Game.Bet, 2);
            EXPECT_EQ(entries.back().Game.Stop, (std::array<std::int32_t, 3>{}));
        }
    }
}

// A session is one machine as the player met it: it starts at a new machine and goes on
// across runs that continue the machine stored in the coin file.
TEST_F(PlayHistoryKeeping, ASessionRunsFromTheLastNewMachineAcrossRuns) {
    struct RunCase {
        const char* name;
        std::string coinFile;
        std::vector<HistoryKind> kinds;
        std::vector<std::int32_t> coins;
    };
    const std::vector<RunCase> cases{
        {"a failed check",
         "120\r\n4\r\n5\r\n1\r\n",
         {HistoryKind::RunStart, HistoryKind::NewMachine},
         {0, 50}},
        {"fewer than 51 coins",
         "30\r\n4\r\n5\r\n" + std::to_string(CheckValue(30, 4, 5)) + "\r\n",
         {HistoryKind::RunStart, HistoryKind::NewMachine},
         {30, 50}},
        {"a stored machine",
         "80\r\n4\r\n5\r\n" + std::to_string(CheckValue(80, 4, 5)) + "\r\n",
         {HistoryKind::RunStart},
         {80}},
    };
    for (const RunCase& run : cases) {
        SCOPED_TRACE(run.name);
        std::filesystem::remove(HistoryFile());
        WriteCoinFileText(run.coinFile);
        Create();
        Tick();
        form.reset();
        EXPECT_EQ(KindsOf(Entries()), run.kinds);
        EXPECT_EQ(CoinsOf(Entries()), run.coins);
        // a later run goes on with a machine stored in the coin file
        WriteCoinFileText("80\r\n4\r\n5\r\n" + std::to_string(CheckValue(80, 4, 5)) + "\r\n");
        Create();
        Tick();
        form.reset();
        const HistorySession session = ReadCurrentSession(HistoryFile());
        const bool newMachine = run.kinds.back() == HistoryKind::NewMachine;
        EXPECT_EQ(session.StartsWithNewMachine, newMachine);
        EXPECT_EQ(KindsOf(session.Entries),
                  (std::vector<HistoryKind>{run.kinds.back(), HistoryKind::RunStart}));
        EXPECT_EQ(session.Entries.front().Id, static_cast<std::int64_t>(run.kinds.size()));
    }
}

// The game's own start: the history opens in the background once the first frame is shown, and
// writes the run's start, which waited, without waiting for a later entry.
TEST_F(PlayHistoryKeeping, OpenedInTheBackgroundItOpensOnceTheFirstFrameIsShown) {
    historyOpens = HistoryOpening::InBackground;
    Create(42, SoundOutput::Discarding, GivenCredit{100, 4, 5});
    while (form->Screen().FlipCount() == 0) {
        EXPECT_FALSE(std::filesystem::exists(HistoryFile())) << "opened before the first frame";
        Tick();
    }
    std::vector<HistoryEntry> entries;
    ASSERT_TRUE(WaitUntil([&] {
        if (std::filesystem::exists(HistoryFile()) &&
            std::filesystem::file_size(HistoryFile()) > 0) {
            entries = Entries();
        }
        return !entries.empty();
    })) << "the history was not opened within a minute";
    EXPECT_EQ(KindsOf(entries), std::vector<HistoryKind>{HistoryKind::RunStart});
    EXPECT_EQ(CoinsOf(entries), std::vector<std::int32_t>{100});
}

TEST_F(PlayHistoryKeeping, WithoutTheHistoryNoFileIsMade) {
    keepHistory = false;
    CreatePlaying(100);
    Press(VK_RETURN);
    PlayUntilIdle();
    Press(VK_ESCAPE);
    form.reset();
    EXPECT_FALSE(std::filesystem::exists(HistoryFile()));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "History.db-wal"));
}

} // namespace
} // namespace pokorina
