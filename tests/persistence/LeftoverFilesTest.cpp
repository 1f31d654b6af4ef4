// A save killed before its rename leaves its new file behind; the next save removes it, but
// never the file of a save still running, nor any file whose name only looks like one.
#include "persistence/CoinFile.h"
#include "tests/persistence/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

namespace pokorina {
namespace {

TEST(LeftoverFiles, TheNextSaveRemovesOnlyNewFilesOfProcessesThatAreGone) {
    struct Case {
        std::string name;
        bool removed;
    };
    // 99999999 is above any process id Linux gives; process 1 (init) always runs.
    for (const Case& c : {
             Case{".Coin.dat.new.99999999.0", true},
             Case{".Coin.dat.new.99999999.4294967295", true},
             Case{".Coin.dat.new.1.0", false},
             Case{".Other.dat.new.99999999.0", false},
             Case{".Coin.dat.new.x.0", false},
             Case{".Coin.dat.new.999999.my notes", false},
             Case{".Coin.dat.new.999999.", false},
             Case{".Coin.dat.new.999999", false},
             Case{".Coin.dat.new..0", false},
             Case{".Coin.dat.new.999999.0.bak", false},
             Case{".Coin.dat.new.999999.0x1", false},
             Case{".Coin.dat.new.999999.-1", false},
             Case{".Coin.dat.new.+999999.0", false},
             Case{".Coin.dat.new.1234567890.0", false},
             Case{"Coin.dat.new.99999999.0", false},
         }) {
        SCOPED_TRACE(c.name);
        const testing::ScratchDirectory folder;
        folder.WriteFile(c.name, "12\r\n");
        WriteCoinFile(folder / "Coin.dat", 120, 3, 5);
        EXPECT_EQ(std::filesystem::exists(folder / c.name), !c.removed);
        EXPECT_EQ(ReadCoinFile(folder / "Coin.dat").values.Coins, 120);
    }
}

} // namespace
} // namespace pokorina
