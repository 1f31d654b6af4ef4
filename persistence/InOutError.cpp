/*
 * Turns the cause of a failed file operation into a small set of codes, and each code into the
 * text the player sees. An errno becomes a code in InOutCodeFromErrno, which InOutErrorForPath
 * calls after a look at the directory, and the InOutError constructor fetches the text for
 * whatever code it is given.
 */
#include "persistence/InOutError.h"

#include "texts/PlayerTexts.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace pokorina {

InOutError::InOutError(int code) : std::runtime_error(InOutErrorMessage(code)), code_(code) {}

std::string InOutErrorMessage(int code) {
    switch (code) {
    case FileNotFoundCode:
        return std::string(texts::FileNotFound);
    case InvalidFileNameCode:
        return std::string(texts::InvalidFileName);
    case TooManyOpenFilesCode:
        return std::string(texts::TooManyOpenFiles);
    case AccessDeniedCode:
        return std::string(texts::AccessDenied);
    case InvalidNumberCode:
        return std::string(texts::InvalidNumber);
    default:
        // EIO, 5 on Linux, arrives here as 1005 and is shown with (1005), apart from the 5 of a
        // refused access.
        return std::string(texts::InOutErrorOfCode) + " (" + std::to_string(code) + ")";
    }
}

int InOutCodeFromErrno(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
        return FileNotFoundCode;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
        return InvalidFileNameCode;
    case EMFILE:
    case ENFILE:
        return TooManyOpenFilesCode;
    case EACCES:
    case EPERM:
    case EROFS:
    // Windows refuses to open a directory as a file with "access denied".
    case EISDIR:
        return AccessDeniedCode;
    default:
        return UnmappedErrnoBase + errnoValue;
    }
}

InOutError InOutErrorForPath(int errnoValue, const std::filesystem::path& path) {
    if (errnoValue == ENOENT) {
        std::filesystem::path directory = path.parent_path();
        // A bare file name has an empty parent path, which is no directory; without the "." a
        // missing file there would give 3, not 2.
        if (directory.empty()) {
            directory = ".";
        }
        // This overload does not throw: a directory that cannot be examined counts as missing and
        // gives 3.
        std::error_code ignored;
        if (!std::filesystem::is_directory(directory, ignored)) {
            return InOutError(InvalidFileNameCode);
        }
    }
    return InOutError(InOutCodeFromErrno(errnoValue));
}

} // namespace pokorina
