/*
 * Parses numbers and skips lines one byte at a time over a buffered descriptor. ReadNumber and
 * SkipLine look at a byte with Peek, which refills the buffer when it is used up, and consume it
 * with Advance. Advance checks nothing, so it may only follow a Peek that returned a byte.
 */
#include "persistence/TextFileReader.h"

#include "persistence/InOutError.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pokorina {

namespace {

constexpr int EndOfFileMark = 26;
constexpr int LastBlank = 32;

bool IsBlank(int byte) {
    return byte <= LastBlank;
}

std::int32_t Signed(std::uint32_t magnitude, bool negative) {
    // Wrapping negation: a magnitude of 2^31 becomes INT32_MIN without overflow.
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

} // namespace

TextFileReader::TextFileReader(const std::filesystem::path& path)
    // Non-blocking, so that a pipe named like the file cannot hang the open; it is refused
    // below anyway.
    : path_(path), file_(OpenFile(path, O_RDONLY | O_NONBLOCK)) {
    struct stat status {};
    if (::fstat(file_.Get(), &status) != 0) {
        throw InOutErrorForPath(errno, path_);
    }
    // A device or pipe could feed blanks forever; only a plain file is read.
    if (!S_ISREG(status.st_mode)) {
        throw InOutError(AccessDeniedCode);
    }
}

int TextFileReader::Peek() {
    if (ended_) {
        return EndOfFile;
    }
    if (position_ == filled_) {
        ssize_t count;
        do {
            count = ::read(file_.Get(), buffer_.data(), buffer_.size());
        } while (count < 0 && errno == EINTR);
        if (count < 0) {
            throw InOutErrorForPath(errno, path_);
        }
        position_ = 0;
        filled_ = static_cast<std::size_t>(count);
        if (filled_ == 0) {
            ended_ = true;
            return EndOfFile;
        }
    }
    // The mark is not consumed and ended_ stays set, so later calls report the end too, even with
    // bytes left in the buffer.
    if (buffer_[position_] == EndOfFileMark) {
        ended_ = true;
        return EndOfFile;
    }
    return buffer_[position_];
}

NumberRead TextFileReader::ReadNumber() {
    int byte = Peek();
    // Blanks include CR and LF, so an empty line is passed over and the number comes from a later
    // line.
    while (byte != EndOfFile && IsBlank(byte)) {
        Advance();
        byte = Peek();
    }
    if (byte == EndOfFile) {
        return {};
    }
    bool negative = false;
    if (byte == '+' || byte == '-') {
        negative = byte == '-';
        Advance();
        byte = Peek();
    }
    const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
    std::uint32_t magnitude = 0;
    bool anyDigit = false;
    while (byte != EndOfFile && !IsBlank(byte)) {
        if (byte < '0' || byte > '9') {
            // The offending byte stays unread, so a following SkipLine starts with it.
            return {Signed(magnitude, negative), false};
        }
        const auto digit = static_cast<std::uint32_t>(byte - '0');
        // Tests before multiplying, so magnitude never exceeds limit. After 214748364, a digit 8
        // gives (2147483647 - 8) / 10 = 214748363 and is refused; with a minus sign the quotient
        // is 214748364 and it fits.
        if (magnitude > (limit - digit) / 10) {
            return {Signed(magnitude, negative), false};
        }
        magnitude = magnitude * 10 + digit;
        anyDigit = true;
        Advance();
        byte = Peek();
    }
    return {Signed(magnitude, negative), anyDigit};
}

void TextFileReader::SkipLine() {
    int byte = Peek();
    // Only CR ends a line; a lone LF is passed over like any other byte.
    while (byte != EndOfFile && byte != '\r') {
        Advance();
        byte = Peek();
    }
    if (byte == EndOfFile) {
        return;
    }
    Advance();
    if (Peek() == '\n') {
        Advance();
    }
}

} // namespace pokorina
