#include "persistence/FileReplacement.h"

#include "persistence/FileDescriptor.h"
#include "persistence/InOutError.h"

#include <atomic>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pokorina {

namespace {

// A name already taken (a leftover of a crashed run with the same process id, say) is
// skipped; this many attempts in a row failing means something else is wrong.
constexpr int NewFileNameAttempts = 100;

std::filesystem::path DirectoryOf(const std::filesystem::path& path) {
    std::filesystem::path directory = path.parent_path();
    return directory.empty() ? std::filesystem::path(".") : directory;
}

// The file that is really replaced: path itself, or the file its symbolic links lead to.
std::filesystem::path ResolveTarget(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) {
        return path;
    }
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    return error ? path : resolved;
}

// The permission bits of the existing file, after checking that it may be written; none
// when there is no file yet.
std::optional<mode_t> CheckExistingFile(const std::filesystem::path& target) {
    FileDescriptor existing;
    // Non-blocking, so that a pipe without a reader fails at once instead of hanging.
    const int error = TryOpenFile(target, O_WRONLY | O_NONBLOCK, 0, existing);
    std::error_code ignored;
    if (error == ENOENT && std::filesystem::is_directory(DirectoryOf(target), ignored)) {
        return std::nullopt;
    }
    if (error != 0) {
        throw InOutErrorForPath(error, target);
    }
    struct stat status {};
    if (::fstat(existing.Get(), &status) != 0) {
        throw InOutErrorForPath(errno, target);
    }
    if (!S_ISREG(status.st_mode)) {
        throw InOutError(AccessDeniedCode);
    }
    return status.st_mode & 0777;
}

// A new file in the directory of target, created exclusively under a name of its own.
class NewSiblingFile {
  public:
    explicit NewSiblingFile(const std::filesystem::path& target) {
        static std::atomic<unsigned> serial{0};
        std::string stem = ".";
        stem += target.filename().string();
        stem += ".new." + std::to_string(::getpid()) + ".";
        for (int attempt = 0; attempt < NewFileNameAttempts; ++attempt) {
            path_ = DirectoryOf(target) / (stem + std::to_string(serial++));
            const int error = TryOpenFile(path_, O_WRONLY | O_CREAT | O_EXCL, 0666, file_);
            if (error == 0) {
                return;
            }
            if (error != EEXIST) {
                throw InOutErrorForPath(error, path_);
            }
        }
        throw InOutError(InOutCodeFromErrno(EEXIST));
    }
    NewSiblingFile(const NewSiblingFile&) = delete;
    NewSiblingFile& operator=(const NewSiblingFile&) = delete;
    // removes the file unless it was renamed into place
    ~NewSiblingFile() {
        if (!renamed_) {
            file_.Close();
            ::unlink(path_.c_str());
        }
    }

    int Descriptor() const { return file_.Get(); }
    // close the file, reporting a failed close (the last chance to hear of a write error)
    void Close() {
        if (const int error = file_.Close(); error != 0) {
            throw InOutErrorForPath(error, path_);
        }
    }
    // rename the closed file over target
    void RenameOver(const std::filesystem::path& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            throw InOutErrorForPath(errno, target);
        }
        renamed_ = true;
    }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
    FileDescriptor file_;
    bool renamed_ = false;
};

void WriteAll(int descriptor, std::string_view contents, const std::filesystem::path& path) {
    while (!contents.empty()) {
        const ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw InOutErrorForPath(errno, path);
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Where no new file can be made whole beside it, the existing file is overwritten in place.
// Room for all of the new contents is taken first, so that a full disk or a file-size limit
// refuses the write before a byte of the old contents changes; the new contents then go over
// the old from the start, and the rest is cut off. A crash in the middle can leave old bytes
// behind the new, or a write error a mixture: the price of keeping the coins at all.
void WriteInPlace(const std::filesystem::path& target, std::string_view contents) {
    FileDescriptor file = OpenFile(target, O_WRONLY | O_NONBLOCK);
    const auto length = static_cast<off_t>(contents.size());
    int refused = 0;
    do {
        refused = ::posix_fallocate(file.Get(), 0, length);
    } while (refused == EINTR);
    // A file system that cannot reserve room (EINVAL, EOPNOTSUPP), or where reserving it would
    // need to read a file opened for writing only (EBADF), is written without.
    if (refused != 0 && refused != EINVAL && refused != EOPNOTSUPP && refused != ENOSYS &&
        refused != EBADF) {
        throw InOutErrorForPath(refused, target);
    }
    WriteAll(file.Get(), contents, target);
    if (::ftruncate(file.Get(), length) != 0 || ::fsync(file.Get()) != 0) {
        throw InOutErrorForPath(errno, target);
    }
    if (const int error = file.Close(); error != 0) {
        throw InOutErrorForPath(error, target);
    }
}

void SyncDirectory(const std::filesystem::path& directory) {
    FileDescriptor opened = OpenFile(directory, O_RDONLY | O_DIRECTORY);
    // Some file systems cannot sync a directory and say so with EINVAL; the rename is then
    // as durable as they make it.
    if (::fsync(opened.Get()) != 0 && errno != EINVAL) {
        throw InOutErrorForPath(errno, directory);
    }
}

// New files that a save killed before its rename left beside the target: those of processes
// that no longer run. The files of a save still running elsewhere are left alone.
void RemoveLeftoversOfKilledSaves(const std::filesystem::path& target) {
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".new.";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(DirectoryOf(target), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) {
            continue;
        }
        // Exactly "<process id>.<serial>", both in digits: any other name is not ours.
        const std::string rest = name.substr(prefix.size());
        const std::size_t digits = rest.find('.');
        const std::string serial = digits == std::string::npos ? "" : rest.substr(digits + 1);
        if (digits == 0 || digits == std::string::npos || digits > 9 ||
            rest.find_first_not_of("0123456789") != digits || serial.empty() ||
            serial.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const auto process = static_cast<pid_t>(std::stol(rest.substr(0, digits)));
        if (process != ::getpid() && ::kill(process, 0) != 0 && errno == ESRCH) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

// The crash-safe way: the contents in a new file beside target, flushed to disk and renamed
// over it. On a failure the new file is gone before the error leaves.
void WriteNewFileOver(const std::filesystem::path& target, std::optional<mode_t> existingMode,
                      std::string_view contents) {
    NewSiblingFile newFile(target);
    // Best effort: the in-place write kept the file's permissions; a file that is writable
    // but owned by someone else cannot pass them on, and then keeps the default ones.
    if (existingMode) {
        static_cast<void>(::fchmod(newFile.Descriptor(), *existingMode));
    }
    WriteAll(newFile.Descriptor(), contents, newFile.Path());
    if (::fsync(newFile.Descriptor()) != 0) {
        throw InOutErrorForPath(errno, newFile.Path());
    }
    newFile.Close();
    newFile.RenameOver(target);
}

} // namespace

void ReplaceFileContents(const std::filesystem::path& path, std::string_view contents) {
    if (path.native().find('\0') != std::string::npos) {
        throw InOutError(InvalidFileNameCode);
    }
    const std::filesystem::path target = ResolveTarget(path);
    const std::optional<mode_t> existingMode = CheckExistingFile(target);
    try {
        WriteNewFileOver(target, existingMode, contents);
    } catch (const InOutError&) {
        // A folder that refuses new files, a full disk (the new file's blocks are free again
        // by now), a file that cannot be renamed over: the file itself may still be written.
        if (!existingMode) {
            throw;
        }
        WriteInPlace(target, contents);
        return;
    }
    SyncDirectory(DirectoryOf(target));
    RemoveLeftoversOfKilledSaves(target);
}

} // namespace pokorina
