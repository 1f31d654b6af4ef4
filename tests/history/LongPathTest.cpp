// A history in a folder whose path is longer than SQLite's own file layer takes (512 bytes) is
// kept and read like any other; a path longer than the system opens is refused, saying so.
#include "history/HistoryReader.h"
#include "history/PlayHistory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace pokorina {
namespace {

class LongHistoryPath : public ::testing::Test {
  protected:
    void SetUp() override {
        top_ = std::filesystem::temp_directory_path() /
               ("pokorina-long-path-" + std::to_string(::getpid()));
        std::filesystem::remove_all(top_);
    }
    void TearDown() override { std::filesystem::remove_all(top_); }

    // a folder `depth` components of 100 bytes below the top
    std::filesystem::path Folder(int depth) const {
        std::filesystem::path folder = top_;
        for (int level = 0; level < depth; ++level) {
            folder /= std::string(99, static_cast<char>('a' + level % 26)) + "/";
        }
        return folder;
    }

    std::filesystem::path top_;
};

void KeepAndReadHistory(const std::filesystem::path& file) {
    std::vector<std::string> messages;
    {
        PlayHistory history(file, [&](const std::string& message) { messages.push_back(message); });
        history.AppendEvent(HistoryKind::RunStart, 300);
        history.AppendGame({2, {4, 4, 4}, 0, 0, 0, 0, false}, 298);
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
    const std::vector<HistoryEntry> entries = ReadHistory(file);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].Coins, 298);
}

TEST_F(LongHistoryPath, AFolderPastFiveHundredAndTwelveBytesKeepsItsHistory) {
    const std::filesystem::path folder = Folder(8);
    std::filesystem::create_directories(folder);
    ASSERT_GT(folder.string().size(), 800u);
    KeepAndReadHistory(folder / "History.db");

    // The game names the file relative to the folder it was started in.
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::filesystem::remove(folder / "History.db");
    KeepAndReadHistory("History.db");
    std::filesystem::current_path(started);
}

TEST_F(LongHistoryPath, APathLongerThanTheSystemOpensIsRefusedSayingSo) {
    const std::filesystem::path file = Folder(42) / "History.db";
    std::vector<std::string> messages;
    {
        PlayHistory history(file, [&](const std::string& message) { messages.push_back(message); });
        history.AppendEvent(HistoryKind::RunStart, 300);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("bytes long"), std::string::npos) << messages[0];
}

} // namespace
} // namespace pokorina
