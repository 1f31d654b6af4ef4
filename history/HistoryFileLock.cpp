#include "history/HistoryFileLock.h"

#include "history/SqliteConnection.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pokorina {

HistoryFileLock::HistoryFileLock(const std::filesystem::path& file)
    : descriptor_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (descriptor_ < 0) {
        throw HistoryError(std::string("the file cannot be opened to lock it: ") +
                           std::strerror(errno));
    }
    // flock and the POSIX record locks SQLite uses are separate on Linux, so this lock never
    // stands in SQLite's way, nor SQLite's in its.
    int result = 0;
    do {
        result = ::flock(descriptor_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(descriptor_);
        throw HistoryError(error == EWOULDBLOCK
                               ? "the file is locked by another run of the game"
                               : std::string("the file cannot be locked: ") + std::strerror(error));
    }
}

HistoryFileLock::~HistoryFileLock() {
    ::close(descriptor_);
}

} // namespace pokorina
