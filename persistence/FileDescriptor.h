// An owned POSIX file descriptor, closed when its owner goes away.
#pragma once

#include <filesystem>

#include <sys/types.h>

namespace pokorina {

class FileDescriptor {
  public:
    FileDescriptor() = default;
    // take ownership of an open descriptor
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    // closes the descriptor if still open; an error of that close is lost, so writers call
    // Close themselves
    ~FileDescriptor();

    // the descriptor, -1 when none is held
    int Get() const { return descriptor_; }
    // close now; returns 0 or the errno of the failed close; the descriptor is released
    // either way
    int Close();

  private:
    int descriptor_ = -1;
};

// open(2) path with flags and mode (O_CLOEXEC is added); returns 0 and sets opened, or
// returns the errno; a path holding a NUL byte gives EINVAL, since the system would open a
// different, shorter name
int TryOpenFile(const std::filesystem::path& path, int flags, mode_t mode, FileDescriptor& opened);

// open(2) path as TryOpenFile does; throws InOutError for the errno
FileDescriptor OpenFile(const std::filesystem::path& path, int flags, mode_t mode = 0);

} // namespace pokorina
