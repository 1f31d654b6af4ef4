// A writable Coin.dat in a folder the player may not write to (a shared folder, a sticky one):
// no new file can be made beside it, so it is written in place; the error comes only when
// that cannot be done either.
#include "persistence/CoinFile.h"
#include "tests/persistence/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pokorina {
namespace {

constexpr uid_t Nobody = 65534;
constexpr int CannotDropRights = 200;

// Runs work in a child process without root's rights (as nobody, when the tests run as root,
// for whom no permission bit binds) and returns its exit status.
int RunWithoutRootRights(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) {
            std::_Exit(CannotDropRights);
        }
        std::_Exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// the write as the player makes it: 0 when it succeeded, else the error's code (mod 256)
int WriteAsThePlayer(const std::filesystem::path& file) {
    return RunWithoutRootRights([&] {
        try {
            WriteCoinFile(file, 120, 3, 5);
        } catch (const InOutError& error) {
            return error.Code() % 256;
        }
        return 0;
    });
}

TEST(ReadOnlyFolder, AWritableCoinFileIsWrittenInPlaceAndOnlyAFailureThereIsReported) {
    constexpr std::string_view oldFile = "51\r\n2\r\n4\r\n4662\r\n";
    constexpr std::string_view newFile = "120\r\n3\r\n5\r\n4664\r\n";
    struct Case {
        std::string name;
        std::optional<mode_t> coinFileMode; // none: no Coin.dat
        int code;
        std::map<std::string, std::string> after;
    };
    for (const Case& c : {
             Case{"a file anyone may write",
                  0666,
                  0,
                  {{"saves", "<directory>"}, {"saves/Coin.dat", std::string(newFile)}}},
             Case{"a file only its owner may write",
                  0644,
                  AccessDeniedCode,
                  {{"saves", "<directory>"}, {"saves/Coin.dat", std::string(oldFile)}}},
             Case{"no file yet", std::nullopt, AccessDeniedCode, {{"saves", "<directory>"}}},
         }) {
        SCOPED_TRACE(c.name);
        const testing::ScratchDirectory scratch;
        ASSERT_EQ(::chmod(scratch.Path().c_str(), 0755), 0);
        std::filesystem::create_directory(scratch / "saves");
        if (c.coinFileMode) {
            scratch.WriteFile("saves/Coin.dat", oldFile);
            ASSERT_EQ(::chmod((scratch / "saves/Coin.dat").c_str(), *c.coinFileMode), 0);
        }
        ASSERT_EQ(::chmod((scratch / "saves").c_str(), 0555), 0);

        const int code = WriteAsThePlayer(scratch / "saves/Coin.dat");
        if (code == CannotDropRights) {
            GTEST_SKIP() << "running as root, and the rights of nobody cannot be taken here, so "
                            "the folder's permissions would not bind";
        }
        EXPECT_EQ(code, c.code);
        ASSERT_EQ(::chmod((scratch / "saves").c_str(), 0755), 0);
        EXPECT_EQ(scratch.Contents(), c.after);
        if (c.coinFileMode) {
            struct stat status {};
            ASSERT_EQ(::stat((scratch / "saves/Coin.dat").c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 0777, *c.coinFileMode);
        }
    }
}

} // namespace
} // namespace pokorina
