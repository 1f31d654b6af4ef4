// The runtime's I/O errors of the coin file: a numeric code and its fixed message, as the
// error box shows them.
#pragma once

#include <filesystem>
#include <stdexcept>

namespace pokorina {

// Codes with a message of their own. Every other code is shown as "I/O エラー (code)".
constexpr int FileNotFoundCode = 2;
constexpr int InvalidFileNameCode = 3;
constexpr int TooManyOpenFilesCode = 4;
constexpr int AccessDeniedCode = 5;
constexpr int InvalidNumberCode = 106;

// An errno without a counterpart among the codes above is reported as this base plus the
// errno, so it can never be mistaken for one of them (EIO is 5 on Linux, for instance).
constexpr int UnmappedErrnoBase = 1000;

// An I/O error of the coin file; what() is the fixed message of its code.
class InOutError : public std::runtime_error {
  public:
    // the error with the given code and that code's message
    explicit InOutError(int code);

    // the runtime's error code
    int Code() const { return code_; }

  private:
    int code_;
};

// the fixed message shown for a code, e.g. "ファイルが見つかりません" for 2
std::string InOutErrorMessage(int code);

// the code an errno is reported with, as the Windows runtime reports the same cause:
// ENOENT 2; ENOTDIR, ENAMETOOLONG, EINVAL 3; EMFILE, ENFILE 4; EACCES, EPERM, EROFS, EISDIR 5;
// any other errno UnmappedErrnoBase + errno
int InOutCodeFromErrno(int errnoValue);

// the error for an errno raised by an operation on path; unlike InOutCodeFromErrno it tells a
// missing file (2) from a missing directory on its way (3), as Windows does
InOutError InOutErrorForPath(int errnoValue, const std::filesystem::path& path);

} // namespace pokorina
