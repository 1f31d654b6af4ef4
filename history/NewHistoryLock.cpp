#include "history/NewHistoryLock.h"

#include "history/SqliteConnection.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pokorina {

namespace {

[[noreturn]] void Fail(const std::string& what, int error) {
    throw HistoryError("the lock for making a new history " + what + ": " + std::strerror(error));
}

// whether the descriptor is still the file the path names: a holder removes the file as it lets
// go, so a lock won on a removed file locks nothing
bool StillNamed(int descriptor, const std::filesystem::path& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(descriptor, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

NewHistoryLock::NewHistoryLock(const std::filesystem::path& file)
    : path_(file.string() + "-new.lock"), descriptor_(-1) {
    for (;;) {
        descriptor_ = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        if (descriptor_ < 0) {
            Fail("cannot be made", errno);
        }
        // The holder only looks at a few files and links one: never long to wait.
        int result = 0;
        do {
            result = ::flock(descriptor_, LOCK_EX);
        } while (result != 0 && errno == EINTR);
        if (result != 0) {
            const int error = errno;
            ::close(descriptor_);
            Fail("cannot be taken", error);
        }
        if (StillNamed(descriptor_, path_)) {
            return;
        }
        ::close(descriptor_);
    }
}

NewHistoryLock::~NewHistoryLock() {
    ::unlink(path_.c_str());
    ::close(descriptor_);
}

} // namespace pokorina
