#include "persistence/CoinFileLock.h"

#include "texts/PlayerTexts.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pokorina {

namespace {

// Links followed one after another before giving up on a loop.
constexpr int LinksFollowed = 40;

// The folder of the file really written: a Coin.dat that is a link to another folder's file
// (which may not exist yet) is claimed there, where another game may use it directly.
std::filesystem::path FolderOf(std::filesystem::path file) {
    std::error_code error;
    for (int link = 0; link < LinksFollowed && std::filesystem::is_symlink(file, error); ++link) {
        const std::filesystem::path target = std::filesystem::read_symlink(file, error);
        if (error) {
            break;
        }
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, error);
    return error ? folder : canonical;
}

} // namespace

CoinFileTaken::CoinFileTaken()
    : std::runtime_error(std::string(texts::CoinFileTaken)),
      detail_("another game is running on Coin.dat in this folder; this one ends without "
              "saving") {}

CoinFileLock::CoinFileLock(const std::filesystem::path& coinFile)
    : descriptor_(::open(FolderOf(coinFile).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (descriptor_ < 0) {
        return;
    }
    int result = 0;
    do {
        result = ::flock(descriptor_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        return;
    }
    const int error = errno;
    ::close(descriptor_);
    descriptor_ = -1;
    // A file system without locks cannot tell of another game either.
    if (error == EWOULDBLOCK) {
        throw CoinFileTaken();
    }
}

CoinFileLock::~CoinFileLock() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

} // namespace pokorina
