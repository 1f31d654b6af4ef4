// Saving where the new file beside Coin.dat cannot be made whole: a full disk (the play
// history's log may be what filled it) or a Coin.dat mounted over by itself, which cannot be
// renamed over. The existing file is then rewritten in place; only when there is none is the
// error reported. Each case runs on a small file system of its own, mounted in a mount
// namespace of the test's own, which needs root.
#include "persistence/CoinFile.h"
#include "tests/persistence/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace pokorina {
namespace {

constexpr std::string_view OldFile = "51\r\n2\r\n4\r\n4662\r\n";
constexpr std::string_view NewFile = "120\r\n3\r\n5\r\n4664\r\n";

// A 64 KiB tmpfs over a scratch folder, seen by this process only, unmounted at the end.
class SmallFileSystem {
  public:
    explicit SmallFileSystem(const std::filesystem::path& at) : at_(at) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("pokorina-test", at.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
            error_ = errno;
            return;
        }
        mounted_ = true;
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    ~SmallFileSystem() {
        if (mounted_) {
            ::umount2(at_.c_str(), MNT_DETACH);
        }
    }
    bool Mounted() const { return mounted_; }
    int Error() const { return error_; }

  private:
    std::filesystem::path at_;
    bool mounted_ = false;
    int error_ = 0;
};

// Writes a file until the file system has no room left; true when it ran full.
bool FillUp(const std::filesystem::path& filler) {
    const int descriptor = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0) {
        return false;
    }
    const std::vector<char> block(4096, 'x');
    int error = 0;
    for (;;) {
        const ssize_t written = ::write(descriptor, block.data(), block.size());
        if (written < 0) {
            error = errno;
            break;
        }
    }
    ::close(descriptor);
    return error == ENOSPC;
}

// Binds a file of the scratch folder over Coin.dat, as a container mounts a single file.
bool MountFileOver(const std::filesystem::path& file, const std::filesystem::path& coinFile) {
    std::ofstream(file, std::ios::binary) << OldFile;
    return ::mount(file.c_str(), coinFile.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

TEST(FullDisk, TheCoinFileIsRewrittenInPlaceWhenNoNewFileCanBeMadeWhole) {
    enum class Trouble { FullDisk, FileMountedOver };
    struct Case {
        std::string name;
        Trouble trouble;
        bool coinFileExists;
        std::optional<int> code; // none: saved
        std::string coinFileAfter;
    };
    for (const Case& c : {
             Case{"a full disk", Trouble::FullDisk, true, std::nullopt, std::string(NewFile)},
             Case{"a full disk and no file yet", Trouble::FullDisk, false,
                  UnmappedErrnoBase + ENOSPC, ""},
             Case{"a file mounted over itself", Trouble::FileMountedOver, true, std::nullopt,
                  std::string(NewFile)},
         }) {
        SCOPED_TRACE(c.name);
        const testing::ScratchDirectory scratch;
        std::filesystem::create_directory(scratch / "saves");
        const SmallFileSystem disk(scratch / "saves");
        if (!disk.Mounted()) {
            GTEST_SKIP() << "no file system of the test's own can be mounted here (errno "
                         << disk.Error() << "): that needs root";
        }
        const std::filesystem::path coinFile = scratch / "saves/Coin.dat";
        if (c.coinFileExists) {
            scratch.WriteFile("saves/Coin.dat", OldFile);
        }
        std::map<std::string, std::string> othersAfter = {{"saves", "<directory>"}};
        if (c.trouble == Trouble::FullDisk) {
            ASSERT_TRUE(FillUp(scratch / "saves/filler"));
            othersAfter["saves/filler"] =
                testing::ScratchDirectory::ReadBytes(scratch / "saves/filler");
        } else {
            ASSERT_TRUE(MountFileOver(scratch / "mounted", coinFile));
        }

        std::optional<int> code;
        try {
            WriteCoinFile(coinFile, 120, 3, 5);
        } catch (const InOutError& error) {
            code = error.Code();
        }
        EXPECT_EQ(code, c.code);
        std::map<std::string, std::string> contents = scratch.Contents();
        if (c.coinFileExists) {
            EXPECT_EQ(contents["saves/Coin.dat"], c.coinFileAfter);
        }
        contents.erase("saves/Coin.dat");
        contents.erase("mounted");
        EXPECT_EQ(contents, othersAfter) << "a new file was left behind";
        if (c.trouble == Trouble::FileMountedOver) {
            ::umount2(coinFile.c_str(), MNT_DETACH);
        }
    }
}

} // namespace
} // namespace pokorina
