#include "history/OrphanedLog.h"

#include "history/HistoryVfs.h"
#include "history/SqliteConnection.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace pokorina {

namespace {

// Every process whose connections use a log keeps a shared lock on this byte of its index, as
// long as any of them has it open (SQLite's unix layer: the first to open the index locks the
// byte alone and starts the index over, the others share it).
constexpr off_t IndexInUseByte = 128;

// The log's own header: a log no longer than it holds no page.
constexpr std::uintmax_t LogHeaderBytes = 32;

// The most names tried for a log that is kept.
constexpr int MostKeptLogs = 1000;

[[noreturn]] void Fail(const std::string& what, int error) {
    throw HistoryError("the log left beside a removed history " + what + ": " +
                       std::strerror(error));
}

// Whether another process holds its lock on the index. An open file description's lock test
// (rather than a process's) also sees the locks of this process's own connections.
bool IndexInUse(const std::filesystem::path& index) {
    const int descriptor = ::open(index.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT) {
            return false;
        }
        Fail("cannot be looked at", errno);
    }
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = IndexInUseByte;
    probe.l_len = 1;
    const int result = ::fcntl(descriptor, F_OFD_GETLK, &probe);
    const int error = errno;
    ::close(descriptor);
    if (result != 0) {
        Fail("cannot be looked at", error);
    }
    return probe.l_type != F_UNLCK;
}

void Remove(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        Fail("cannot be removed", errno);
    }
}

// Links the log under the first free name, never over another one kept before, then removes its
// own name.
void Keep(const std::filesystem::path& log) {
    for (int number = 1; number <= MostKeptLogs; ++number) {
        const std::string kept = log.string() + "-orphaned-" + std::to_string(number);
        if (::link(log.c_str(), kept.c_str()) == 0) {
            Remove(log);
            return;
        }
        if (errno != EEXIST) {
            Fail("cannot be kept", errno);
        }
    }
    Fail("cannot be kept", EEXIST);
}

} // namespace

void SetAsideOrphanedLog(const std::filesystem::path& file) {
    const std::filesystem::path log = file.string() + "-wal";
    const std::filesystem::path index = file.string() + "-shm";
    // A connection of this process is found without opening the index, whose closing would drop
    // that connection's locks.
    if (LogOpenInThisProcess(log) || IndexInUse(index)) {
        throw HistoryError("the log left beside a removed history is still in use by another "
                           "program");
    }
    Remove(index);
    std::error_code error;
    const std::uintmax_t logBytes = std::filesystem::file_size(log, error);
    if (error == std::errc::no_such_file_or_directory) {
        return;
    }
    if (error) {
        Fail("cannot be looked at", error.value());
    }
    if (logBytes <= LogHeaderBytes) {
        Remove(log);
    } else {
        Keep(log);
    }
}

} // namespace pokorina
