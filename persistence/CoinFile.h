// Coin.dat: the credit, Setting and Mode kept between runs, guarded by a check value.
#pragma once

#include "persistence/InOutError.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace pokorina {

// The four lines of the coin file, in file order.
struct CoinFileValues {
    std::int32_t Coins = 0, Setting = 0, Mode = 0, StoredCheck = 0;
};

// What a load found: the values read (0 for every line not reached) and the error that
// stopped the reading, if any.
struct CoinFileReading {
    CoinFileValues values;
    std::optional<InOutError> error;
};

// Added to Setting + Mode to form the check's divisor; with Setting and Mode in 1..8 the
// divisor lies in 15..29, never 0.
constexpr std::int32_t CheckOffset = 13;
// Added to the remainder to give the check value.
constexpr std::int32_t CheckBias = 4649;

// Read the four lines of the coin file in order, each by a number read and a line skip
// (TextFileReader). An error (missing file 2, a line that is not a number 106, ...) stops
// the reading at once: the lines before it keep their values, a line that is not a number
// holds the value of its leading digits, and the lines after it stay 0. Never throws
// InOutError; the error is returned.
CoinFileReading ReadCoinFile(const std::filesystem::path& path);

// The check value: Coins mod (Setting + Mode + CheckOffset) + CheckBias, the remainder
// truncated toward zero (it has the sign of coins), sums wrapping in 32 bits. A divisor of 0
// or -1 gives a remainder of 0, so the value is defined for any stored numbers.
std::int32_t CheckValue(std::int32_t coins, std::int32_t setting, std::int32_t mode);

// true when StoredCheck equals the check value of Coins, Setting and Mode; a file whose
// divisor is 0 never passes, as its check has no defined result
bool CheckPasses(const CoinFileValues& values);

// Replace the coin file with four lines, each a decimal number ("-" when negative) and CR LF:
// coins, setting, mode and their check value. The old file stays whole until the new one is
// complete on disk, or, where no new file can be made whole (a folder that refuses new files,
// a full disk), the file is rewritten in place (ReplaceFileContents); throws InOutError on
// failure.
void WriteCoinFile(const std::filesystem::path& path, std::int32_t coins, std::int32_t setting,
                   std::int32_t mode);

} // namespace pokorina
