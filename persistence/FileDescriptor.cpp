/*
 * Keeps each open descriptor in one owning object, with -1 meaning none, and opens files through
 * open(2). TryOpenFile hands back an errno for callers that branch on it, and OpenFile wraps it to
 * throw instead.
 */
#include "persistence/FileDescriptor.h"

#include "persistence/InOutError.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace pokorina {

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        // Frees the descriptor held so far, which would otherwise leak; the self test keeps a
        // self-move from closing the descriptor it should keep.
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    Close();
}

int FileDescriptor::Close() {
    if (descriptor_ < 0) {
        return 0;
    }
    // Linux releases the descriptor even when close fails, so it is never closed twice.
    const int result = ::close(std::exchange(descriptor_, -1));
    return result == 0 ? 0 : errno;
}

int TryOpenFile(const std::filesystem::path& path, int flags, mode_t mode, FileDescriptor& opened) {
    if (path.native().find('\0') != std::string::npos) {
        return EINVAL;
    }
    int descriptor;
    do {
        descriptor = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        return errno;
    }
    // The move assignment closes whatever opened held before; on the error returns above, opened
    // stays untouched.
    opened = FileDescriptor(descriptor);
    return 0;
}

FileDescriptor OpenFile(const std::filesystem::path& path, int flags, mode_t mode) {
    FileDescriptor opened;
    if (const int error = TryOpenFile(path, flags, mode, opened); error != 0) {
        throw InOutErrorForPath(error, path);
    }
    return opened;
}

} // namespace pokorina
