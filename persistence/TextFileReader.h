// Reading numbers from a text file the way the game's runtime reads them: a number read and
// a line skip, where byte 26 counts as the end of the file.
#pragma once

#include "persistence/FileDescriptor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace pokorina {

// The result of one number read.
struct NumberRead {
    std::int32_t value = 0; // the number, or on failure the value of the digits before it
    bool isNumber = true;   // false: the bytes did not form a 32-bit signed integer
};

// A text file open for reading, read byte by byte through a buffer.
class TextFileReader {
  public:
    // open an existing regular file for reading; throws InOutError (missing file 2, a
    // directory or other non-file 5, ...)
    explicit TextFileReader(const std::filesystem::path& path);

    // Skip every byte of value 32 or below; at the end of the file give 0. Otherwise read the
    // bytes up to the next byte of value 32 or below as an optional sign and decimal digits.
    // When they do not form a 32-bit signed integer, isNumber is false, the reading stops at
    // the first offending byte and value is the signed value of the digits before it: 0 for a
    // sign alone or a letter first, -12 for "-12x", 214748364 for "2147483648" (the digit
    // that would overflow is the offending one). Throws InOutError when the system read fails.
    NumberRead ReadNumber();

    // pass over the rest of the line up to and including the next CR and an LF right after
    // it, or to the end of the file; throws InOutError when the system read fails
    void SkipLine();

  private:
    // the next byte, or EndOfFile at the end or at byte 26
    int Peek();
    void Advance() { ++position_; }

    static constexpr int EndOfFile = -1;

    std::filesystem::path path_;
    FileDescriptor file_;
    std::array<unsigned char, 4096> buffer_{};
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
};

} // namespace pokorina
