/*
 * Pins down the error numbers and texts that the coin file code reports. The tests follow an error
 * from its cause to its text: InOutCodeFromErrno turns an errno into a code, InOutErrorForPath
 * also looks at the path, and InOutError joins the code to its message.
 */
#include "persistence/InOutError.h"

#include "tests/persistence/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string_view>

namespace pokorina {
namespace {

// Codes without a text of their own, negative ones included, fall back to a general message that
// contains the number.
TEST(InOutError, CarriesItsCodeAndTheFixedMessageOfThatCode) {
    struct Case {
        int code;
        std::string_view message;
    };
    for (const Case& c : {
             Case{2, "ファイルが見つかりません"},
             Case{3, "不正なファイル名です"},
             Case{4, "オープンしたファイルが多すぎます"},
             Case{5, "ファイルへのアクセスが拒否されました"},
             Case{106, "入力値が数値ではありません"},
             Case{32, "I/O エラー (32)"},
             Case{1005, "I/O エラー (1005)"},
             Case{-1, "I/O エラー (-1)"},
         }) {
        const InOutError error(c.code);
        EXPECT_EQ(error.Code(), c.code);
        EXPECT_EQ(error.what(), c.message) << "code " << c.code;
    }
}

TEST(InOutError, ReportsSystemErrorsWithTheCodesOfTheSameCausesOnWindows) {
    struct Case {
        int errnoValue;
        int code;
    };
    for (const Case& c : {
             Case{ENOENT, 2},
             Case{ENOTDIR, 3},
             Case{ENAMETOOLONG, 3},
             Case{EINVAL, 3},
             Case{EMFILE, 4},
             Case{ENFILE, 4},
             Case{EACCES, 5},
             Case{EPERM, 5},
             Case{EROFS, 5},
             Case{EISDIR, 5},
             // Linux numbers these 5 and 4: they must not pass for access denied or too many
             // open files.
             Case{EIO, UnmappedErrnoBase + EIO},
             Case{EINTR, UnmappedErrnoBase + EINTR},
             Case{ENOSPC, UnmappedErrnoBase + ENOSPC},
         }) {
        EXPECT_EQ(InOutCodeFromErrno(c.errnoValue), c.code) << "errno " << c.errnoValue;
    }
}

// Both ENOENT calls name a file that does not exist; the result depends on whether its parent
// directory does. EACCES keeps its code even though "gone" is missing.
TEST(InOutError, TellsAMissingFileFromAMissingDirectory) {
    const testing::ScratchDirectory scratch;
    EXPECT_EQ(InOutErrorForPath(ENOENT, scratch / "Coin.dat").Code(), FileNotFoundCode);
    EXPECT_EQ(InOutErrorForPath(ENOENT, scratch / "gone/Coin.dat").Code(), InvalidFileNameCode);
    EXPECT_EQ(InOutErrorForPath(EACCES, scratch / "gone/Coin.dat").Code(), AccessDeniedCode);
}

} // namespace
} // namespace pokorina
