// A save killed before its rename leaves its new file behind; the next save removes it, but
// never the file of a save still running.
#include "persistence/CoinFile.h"
#include "tests/persistence/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

namespace pokorina {
namespace {

TEST(LeftoverFiles, TheNextSaveRemovesThoseOfProcessesThatAreGone) {
    testing::ScratchDirectory folder;
    const std::string gone = ".Coin.dat.new.99999999.0";   // no such process
    const std::string running = ".Coin.dat.new.1.0";       // the init process is always there
    const std::string other = ".Other.dat.new.99999999.0"; // another file's, not ours to touch
    const std::string unlike = ".Coin.dat.new.x.0";
    for (const std::string& name : {gone, running, other, unlike}) {
        folder.WriteFile(name, "12\r\n");
    }
    WriteCoinFile(folder / "Coin.dat", 120, 3, 5);
    EXPECT_FALSE(std::filesystem::exists(folder / gone));
    EXPECT_TRUE(std::filesystem::exists(folder / running));
    EXPECT_TRUE(std::filesystem::exists(folder / other));
    EXPECT_TRUE(std::filesystem::exists(folder / unlike));
    EXPECT_EQ(ReadCoinFile(folder / "Coin.dat").values.Coins, 120);
}

} // namespace
} // namespace pokorina
