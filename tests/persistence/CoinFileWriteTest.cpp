/*
 * Checks what WriteCoinFile leaves on disk, both when it succeeds and when it throws. The success
 * tests compare the exact bytes, read them back with ReadCoinFile, and try a relative path and a
 * symbolic link. The failure tests take a snapshot of the scratch directory, let the write fail
 * and require the same error code and an identical snapshot afterwards. Comparing the whole
 * directory rather than one file also exposes a stray new file.
 */
#include "persistence/CoinFile.h"

#include "tests/persistence/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pokorina {
namespace {

constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

TEST(CoinFileWrite, WritesExactlyFourDecimalLinesWithCrLfReplacingALongerFile) {
    struct Case {
        std::int32_t coins, setting, mode;
        std::string_view bytes;
    };
    for (const Case& c : {
             Case{120, 3, 5, "120\r\n3\r\n5\r\n4664\r\n"},
             Case{-7, 1, 1, "-7\r\n1\r\n1\r\n4642\r\n"},
             Case{0, 8, 8, "0\r\n8\r\n8\r\n4649\r\n"},
             Case{Min, 8, 8, "-2147483648\r\n8\r\n8\r\n4641\r\n"},
         }) {
        const testing::ScratchDirectory scratch;
        // At 37 bytes the old file is longer than any record written here (at most 22), so bytes
        // left over from it would show up in the comparison.
        scratch.WriteFile("Coin.dat", "99999999999999999999\r\n1\r\n1\r\n1\r\nmore\r\n");
        WriteCoinFile(scratch / "Coin.dat", c.coins, c.setting, c.mode);
        EXPECT_EQ(scratch.Contents(),
                  (std::map<std::string, std::string>{{"Coin.dat", std::string(c.bytes)}}));
    }
}

// Even with divisor 0 the four numbers survive the round trip and the stored check equals
// CheckValue: 5, -13, 0 stores 4649. CheckPasses still refuses it, so such a record can be written
// but not accepted.
TEST(CoinFileWrite, WhatIsWrittenReadsBackWithAPassingCheckUnlessTheDivisorIsZero) {
    struct Case {
        std::int32_t coins, setting, mode;
        bool checkPasses;
    };
    for (const Case& c : {
             Case{51, 8, 8, true}, Case{-7, 1, 1, true}, Case{Max, 1, 8, true},
             Case{Min, 8, 1, true}, Case{Min, Min, Min, true}, Case{Max, Max, Max, true},
             Case{Min, -14, 0, true}, // divisor -1
             Case{5, -13, 0, false},  // divisor 0
         }) {
        const testing::ScratchDirectory scratch;
        WriteCoinFile(scratch / "Coin.dat", c.coins, c.setting, c.mode);
        const CoinFileReading reading = ReadCoinFile(scratch / "Coin.dat");
        EXPECT_FALSE(reading.error);
        EXPECT_EQ(reading.values.Coins, c.coins);
        EXPECT_EQ(reading.values.Setting, c.setting);
        EXPECT_EQ(reading.values.Mode, c.mode);
        EXPECT_EQ(reading.values.StoredCheck, CheckValue(c.coins, c.setting, c.mode));
        EXPECT_EQ(CheckPasses(reading.values), c.checkPasses)
            << c.coins << " " << c.setting << " " << c.mode;
    }
}

// A bare file name has an empty parent path, which a writer that creates its new file beside the
// target has to cope with. The expected check is 51 % (2 + 4 + 13) = 13, plus 4649 = 4662.
TEST(CoinFileWrite, WritesARelativePathInTheWorkingDirectory) {
    const testing::ScratchDirectory scratch;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch.Path());
    WriteCoinFile("Coin.dat", 51, 2, 4);
    // The working directory belongs to the whole process, so it is put back before the assertions
    // and the tests that follow.
    std::filesystem::current_path(previous);
    EXPECT_EQ(scratch.Contents(),
              (std::map<std::string, std::string>{{"Coin.dat", "51\r\n2\r\n4\r\n4662\r\n"}}));
}

// Renaming a new file onto the link itself would replace the link and leave saves/Coin.dat old;
// the snapshot shows either. Mode 0640 differs from the 0644 that a new file gets under the common
// umask 022, so lost permissions are noticed.
TEST(CoinFileWrite, WritesThroughASymbolicLinkAndKeepsThePermissions) {
    const testing::ScratchDirectory scratch;
    std::filesystem::create_directory(scratch / "saves");
    scratch.WriteFile("saves/Coin.dat", "1\r\n1\r\n1\r\n4650\r\n");
    ASSERT_EQ(::chmod((scratch / "saves/Coin.dat").c_str(), 0640), 0);
    std::filesystem::create_symlink("saves/Coin.dat", scratch / "Coin.dat");

    WriteCoinFile(scratch / "Coin.dat", 120, 3, 5);

    EXPECT_EQ(scratch.Contents(), (std::map<std::string, std::string>{
                                      {"Coin.dat", "<link to saves/Coin.dat>"},
                                      {"saves", "<directory>"},
                                      {"saves/Coin.dat", "120\r\n3\r\n5\r\n4664\r\n"},
                                  }));
    struct stat status {};
    ASSERT_EQ(::stat((scratch / "saves/Coin.dat").c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

// the code of the InOutError that the write threw, none when it succeeded
std::optional<int> CodeOfFailedWrite(const std::filesystem::path& path) {
    try {
        WriteCoinFile(path, 120, 3, 5);
    } catch (const InOutError& error) {
        return error.Code();
    }
    // An empty optional equals no code, so a write that unexpectedly succeeds fails the caller's
    // comparison.
    return std::nullopt;
}

// A failing write must throw with the code of its cause and leave every file as it was,
// with no new file left behind.
void ExpectFailedWriteChangesNothing(const testing::ScratchDirectory& scratch,
                                     const std::filesystem::path& path, int code) {
    // Whatever the case needs must be in place before this call, because the snapshot is the state
    // the write has to preserve.
    const auto before = scratch.Contents();
    EXPECT_EQ(CodeOfFailedWrite(path), code);
    EXPECT_EQ(scratch.Contents(), before);
}

constexpr std::string_view OldFile = "51\r\n2\r\n4\r\n4662\r\n";

TEST(CoinFileWrite, ANewFileThatCannotBeCreatedLeavesEverythingAsItWas) {
    struct Case {
        std::string_view name;
        // Sets up the fresh scratch directory of the case and returns the path to write. It runs
        // while the arguments of ExpectFailedWriteChangesNothing are evaluated, hence before the
        // snapshot.
        std::function<std::filesystem::path(const testing::ScratchDirectory&)> arrange;
        int code;
    };
    for (const Case& c : {
             Case{"missing directory",
                  [](const testing::ScratchDirectory& scratch) {
                      scratch.WriteFile("Coin.dat", OldFile);
                      return scratch / "gone/Coin.dat";
                  },
                  InvalidFileNameCode},
             Case{"a file where the directory should be",
                  [](const testing::ScratchDirectory& scratch) {
                      scratch.WriteFile("Coin.dat", OldFile);
                      return scratch / "Coin.dat/Coin.dat";
                  },
                  InvalidFileNameCode},
             Case{"the coin file is a directory",
                  [](const testing::ScratchDirectory& scratch) {
                      std::filesystem::create_directory(scratch / "Coin.dat");
                      // Gives the directory some content, so that its removal or replacement would
                      // be seen.
                      scratch.WriteFile("Coin.dat/keep", OldFile);
                      return scratch / "Coin.dat";
                  },
                  AccessDeniedCode},
             Case{"a name with a NUL byte",
                  [](const testing::ScratchDirectory& scratch) {
                      scratch.WriteFile("Coin", OldFile);
                      // The explicit length 9 keeps the NUL and the ".dat" behind it. A path cut
                      // off at the NUL would overwrite the existing file "Coin".
                      return scratch / std::string("Coin\0.dat", 9);
                  },
                  InvalidFileNameCode},
         }) {
        SCOPED_TRACE(c.name);
        const testing::ScratchDirectory scratch;
        ExpectFailedWriteChangesNothing(scratch, c.arrange(scratch), c.code);
    }
}

TEST(CoinFileWrite, AReadOnlyCoinFileIsRefusedAndKept) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write any file";
    }
    const testing::ScratchDirectory scratch;
    scratch.WriteFile("Coin.dat", OldFile);
    // The directory stays writable, so a rename could replace the file whatever its mode; the
    // refusal has to come from the file's own permissions.
    ASSERT_EQ(::chmod((scratch / "Coin.dat").c_str(), 0444), 0);
    ExpectFailedWriteChangesNothing(scratch, scratch / "Coin.dat", AccessDeniedCode);
}

// Lets files grow to a few bytes only, so that a write fails part-way, as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. Once ignored, a write beyond the limit fails with
        // EFBIG instead.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Lowers the soft limit only. With the hard limit untouched, the destructor may raise it
        // again without privileges.
        const rlimit limited{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // The limit goes back first, so the default action of the signal is not restored while the low
    // limit still applies.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

TEST(CoinFileWrite, AWriteThatFailsAfterTheNewFileWasCreatedKeepsTheOldFileAndRemovesTheNew) {
    const testing::ScratchDirectory scratch;
    scratch.WriteFile("Coin.dat", OldFile);
    const auto before = scratch.Contents();
    std::optional<int> code;
    {
        // The record takes 17 bytes, so the write breaks off after the file was created. The block
        // ends the limit before the assertions run.
        const FileSizeLimit limit(4);
        code = CodeOfFailedWrite(scratch / "Coin.dat");
    }
    EXPECT_EQ(code, UnmappedErrnoBase + EFBIG);
    EXPECT_EQ(scratch.Contents(), before);
}

} // namespace
} // namespace pokorina
