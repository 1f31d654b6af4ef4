// The claim a run holds on its coin file: a second claim on the same file is refused while the
// first is held, through a symbolic link too, and granted once the first is released; a coin
// file in another folder is another claim.
#include "persistence/CoinFileLock.h"
#include "tests/persistence/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace pokorina {
namespace {

bool Refused(const std::filesystem::path& coinFile) {
    try {
        const CoinFileLock second(coinFile);
    } catch (const CoinFileTaken&) {
        return true;
    }
    return false;
}

TEST(CoinFileLock, ASecondClaimOnTheSameFileIsRefusedWhileTheFirstIsHeld) {
    const testing::ScratchDirectory scratch;
    std::filesystem::create_directories(scratch / "game");
    std::filesystem::create_directories(scratch / "other");
    std::filesystem::create_symlink(scratch / "game/Coin.dat", scratch / "other/linked.dat");
    auto first = std::make_unique<CoinFileLock>(scratch / "game/Coin.dat");

    EXPECT_TRUE(Refused(scratch / "game/Coin.dat"));
    EXPECT_TRUE(Refused(scratch / "game/../game/Coin.dat")) << "the same file by another name";
    EXPECT_TRUE(Refused(scratch / "other/linked.dat")) << "the same file through a link";
    EXPECT_FALSE(Refused(scratch / "other/Coin.dat")) << "another folder's file";

    // another process, as a second game started from the menu
    const pid_t child = ::fork();
    if (child == 0) {
        std::_Exit(Refused(scratch / "game/Coin.dat") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process got the claim";

    first.reset();
    EXPECT_FALSE(Refused(scratch / "game/Coin.dat")) << "released with the first run";
}

} // namespace
} // namespace pokorina
