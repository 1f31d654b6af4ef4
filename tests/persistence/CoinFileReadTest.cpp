/*
 * Feeds literal byte sequences to ReadCoinFile through a scratch file and checks the values, the
 * error and the CheckPasses verdict that come back. A table drives the rules of the format: each
 * row becomes a parameterised test that writes its bytes, reads them and compares. Two separate
 * tests cover input longer than 4096 bytes and paths that cannot be opened. Errors arrive in the
 * reading beside the values taken so far, so rows that expect an error still state values.
 */
#include "persistence/CoinFile.h"

#include "tests/persistence/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace pokorina {
namespace {

using namespace std::string_literals;

constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

// One row: the bytes of a file and what reading them must give. Values the read never reached are
// expected as 0. The views are built from plain literals, so a row's bytes would end at its first
// NUL.
struct ReadCase {
    std::string_view name;
    std::string_view bytes;
    CoinFileValues values;
    int errorCode; // 0: no error
    std::string_view message;
    bool checkPasses;
};

constexpr std::string_view NotANumber = "入力値が数値ではありません";

// Where a digit follows a hex escape the literal is split, because the escape would otherwise
// swallow the digit. The usual check line comes from 120 % (3 + 5 + 13) = 15, plus 4649 = 4664.
// Four zeros call for 4649, not 0, so an empty file reads without error yet fails the check. In
// the overflow row 2147483648 is one above Max, so its last digit is dropped and 214748364 stays.
const ReadCase ReadCases[] = {
    {"clean", "120\r\n3\r\n5\r\n4664\r\n", {120, 3, 5, 4664}, 0, "", true},
    {"blank lines and text behind the numbers",
     "\r\n120 coins\r\n\r\n\r\n3\tsetting 9\r\n5\r\n\r\n4664 check\r\n\r\n",
     {120, 3, 5, 4664},
     0,
     "",
     true},
    {"leading blanks, tabs and control bytes",
     " \t\x01\x1f"
     "120\r\n  3\r\n\t5\r\n\x7\x8 4664\r\n",
     {120, 3, 5, 4664},
     0,
     "",
     true},
    {"last line without its line end", "120\r\n3\r\n5\r\n4664", {120, 3, 5, 4664}, 0, "", true},
    {"a CR alone ends a line", "120\r3\r5\r4664\r", {120, 3, 5, 4664}, 0, "", true},
    {"LF line ends read only the first value", "120\n3\n5\n4664\n", {120, 0, 0, 0}, 0, "", false},
    {"a LF CR pair is a LF inside the line and a line end",
     "120\n\r3\r\n5\r\n4664\r\n",
     {120, 3, 5, 4664},
     0,
     "",
     true},
    {"short file", "120\r\n3\r\n", {120, 3, 0, 0}, 0, "", false},
    {"empty file", "", {0, 0, 0, 0}, 0, "", false},
    {"only blanks", " \r\n\t\r\n", {0, 0, 0, 0}, 0, "", false},
    {"byte 26 ends the file",
     "120\r\n3\r\n\x1a"
     "5\r\n4664\r\n",
     {120, 3, 0, 0},
     0,
     "",
     false},
    {"byte 26 ends a number",
     "120\r\n3\x1a"
     "5\r\n4664\r\n",
     {120, 3, 0, 0},
     0,
     "",
     false},
    {"byte 26 while skipping the line",
     "120 \x1a\r\n3\r\n5\r\n4664\r\n",
     {120, 0, 0, 0},
     0,
     "",
     false},
    {"negative credit with its negative remainder",
     "-7\r\n1\r\n1\r\n4642\r\n",
     {-7, 1, 1, 4642},
     0,
     "",
     true},
    {"explicit plus sign and leading zeros",
     "+0120\r\n03\r\n+5\r\n004664\r\n",
     {120, 3, 5, 4664},
     0,
     "",
     true},
    {"wrong check value", "120\r\n3\r\n5\r\n4665\r\n", {120, 3, 5, 4665}, 0, "", false},
    {"extreme values",
     "-2147483648\r\n2147483647\r\n-2147483648\r\n4649\r\n",
     {Min, Max, Min, 4649},
     0,
     "",
     false},
    {"letter inside a number keeps the digits before it",
     "120\r\n3x\r\n5\r\n4664\r\n",
     {120, 3, 0, 0},
     106,
     NotANumber,
     false},
    {"letter first", "coins 120\r\n3\r\n5\r\n4664\r\n", {0, 0, 0, 0}, 106, NotANumber, false},
    {"negative digits before the letter", "-12x\r\n3\r\n", {-12, 0, 0, 0}, 106, NotANumber, false},
    {"sign alone", "120\r\n-\r\n5\r\n", {120, 0, 0, 0}, 106, NotANumber, false},
    {"two signs", "--5\r\n", {0, 0, 0, 0}, 106, NotANumber, false},
    {"decimal point", "12.5\r\n", {12, 0, 0, 0}, 106, NotANumber, false},
    {"byte above 127", "120\r\n3\r\n5\xff\r\n4664\r\n", {120, 3, 5, 0}, 106, NotANumber, false},
    {"overflow keeps the digits that fit",
     "2147483648\r\n3\r\n",
     {214748364, 0, 0, 0},
     106,
     NotANumber,
     false},
    {"negative overflow keeps the digits that fit",
     "120\r\n-2147483649\r\n",
     {120, -214748364, 0, 0},
     106,
     NotANumber,
     false},
    {"error on the check line",
     "120\r\n3\r\n5\r\n46a64\r\n",
     {120, 3, 5, 46},
     106,
     NotANumber,
     false},
};

class CoinFileTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CoinFileTable, GivesTheValuesErrorAndCheckOfTheFile) {
    const ReadCase& c = GetParam();
    const testing::ScratchDirectory scratch;
    const CoinFileReading reading = ReadCoinFile(scratch.WriteFile("Coin.dat", c.bytes));

    EXPECT_EQ(reading.values.Coins, c.values.Coins);
    EXPECT_EQ(reading.values.Setting, c.values.Setting);
    EXPECT_EQ(reading.values.Mode, c.values.Mode);
    EXPECT_EQ(reading.values.StoredCheck, c.values.StoredCheck);
    if (c.errorCode == 0) {
        // The message is evaluated only when the expectation fails, which is when error holds
        // something to dereference.
        EXPECT_FALSE(reading.error) << reading.error->what();
    } else {
        // ASSERT leaves the test here if no error came, so the two lines below never dereference
        // an empty optional.
        ASSERT_TRUE(reading.error);
        EXPECT_EQ(reading.error->Code(), c.errorCode);
        EXPECT_EQ(reading.error->what(), c.message);
    }
    // Also judged after an error: the partial values of a broken file must not pass as a valid
    // record.
    EXPECT_EQ(CheckPasses(reading.values), c.checkPasses);
}

// Builds the test name googletest shows for a row. It accepts only letters, digits and underscores
// and needs unique names, so each run of other characters becomes one underscore: "leading blanks,
// tabs and control bytes" gives leading_blanks_tabs_and_control_bytes. Two rows that differ only
// in punctuation would clash.
std::string CaseName(const ::testing::TestParamInfo<ReadCase>& info) {
    std::string name;
    for (const char ch : info.param.name) {
        // isalnum is undefined for negative values other than EOF, hence the cast from a possibly
        // signed char.
        if (std::isalnum(static_cast<unsigned char>(ch))) {
            name += ch;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, CoinFileTable, ::testing::ValuesIn(ReadCases), CaseName);

// The digits 120 fill offsets 4093 to 4095 and their CR is at 4096. The 8190 LFs after the second
// line count as blanks before the 5, which lands at offset 12291, beyond three blocks of 4096.
TEST(CoinFileRead, ReadsAFileLargerThanOneBufferAcrossItsBoundaries) {
    // The first number starts just before a 4096-byte boundary and the CR LF straddles it.
    const std::string bytes =
        std::string(4093, ' ') + "120\r\n3\r\n" + std::string(8190, '\n') + "5\r\n4664\r\n";
    const testing::ScratchDirectory scratch;
    const CoinFileReading reading = ReadCoinFile(scratch.WriteFile("Coin.dat", bytes));
    EXPECT_FALSE(reading.error);
    EXPECT_EQ(reading.values.Coins, 120);
    EXPECT_EQ(reading.values.Setting, 3);
    EXPECT_EQ(reading.values.Mode, 5);
    EXPECT_EQ(reading.values.StoredCheck, 4664);
}

TEST(CoinFileRead, ReportsAFileThatCannotBeOpenedWithItsCodeAndMessage) {
    struct Case {
        std::string_view name;
        // A std::string, since the "s" literal keeps the bytes behind an embedded NUL. The file
        // "plain" exists and is valid, so a path cut off at the NUL would open it and the missing
        // error would show.
        std::string path; // below the scratch directory
        int code;
        std::string_view message;
    };
    const testing::ScratchDirectory scratch;
    scratch.WriteFile("plain", "120\r\n3\r\n5\r\n4664\r\n");
    std::filesystem::create_directory(scratch / "folder");
    // Opening a pipe for reading normally waits for a writer. None ever comes here, so a reader
    // that blocks would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo((scratch / "pipe").c_str(), 0600), 0);

    for (const Case& c : {
             Case{"missing file", "Coin.dat", 2, "ファイルが見つかりません"},
             Case{"missing directory", "gone/Coin.dat", 3, "不正なファイル名です"},
             Case{"a file on the way", "plain/Coin.dat", 3, "不正なファイル名です"},
             Case{"a name with a NUL byte", "plain\0.dat"s, 3, "不正なファイル名です"},
             Case{"a directory", "folder", 5, "ファイルへのアクセスが拒否されました"},
             Case{"a pipe", "pipe", 5, "ファイルへのアクセスが拒否されました"},
         }) {
        const CoinFileReading reading = ReadCoinFile(scratch.Path() / c.path);
        ASSERT_TRUE(reading.error) << c.name;
        EXPECT_EQ(reading.error->Code(), c.code) << c.name;
        EXPECT_EQ(reading.error->what(), c.message) << c.name;
        EXPECT_EQ(reading.values.Coins, 0) << c.name;
    }
}

} // namespace
} // namespace pokorina
