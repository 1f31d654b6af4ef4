/*
 * Reads and writes the coin file: four numbers, one to a line, in the order coins, setting, mode
 * and check value. The check value ties the first three together, and CheckPasses recomputes it to
 * see whether they still match. Reading does not apply that check itself; the caller does so after
 * looking at the reading's error.
 */
#include "persistence/CoinFile.h"

#include "arithmetic/WrappingArithmetic.h"
#include "persistence/FileReplacement.h"
#include "persistence/TextFileReader.h"

#include <array>
#include <string>

namespace pokorina {

namespace {

std::int32_t CheckDivisor(std::int32_t setting, std::int32_t mode) {
    // The numbers may come from a file and be of any size, so the sum wraps instead of
    // overflowing.
    return WrappingAdd(WrappingAdd(setting, mode), CheckOffset);
}

} // namespace

CoinFileReading ReadCoinFile(const std::filesystem::path& path) {
    CoinFileReading reading;
    CoinFileValues& values = reading.values;
    try {
        TextFileReader reader(path);
        for (std::int32_t* line :
             std::array{&values.Coins, &values.Setting, &values.Mode, &values.StoredCheck}) {
            const NumberRead number = reader.ReadNumber();
            *line = number.value;
            // The first bad line ends the reading: its value is already stored, and the lines
            // after it are not read.
            if (!number.isNumber) {
                throw InOutError(InvalidNumberCode);
            }
            reader.SkipLine();
        }
    } catch (const InOutError& error) {
        reading.error = error;
    }
    return reading;
}

std::int32_t CheckValue(std::int32_t coins, std::int32_t setting, std::int32_t mode) {
    const std::int32_t divisor = CheckDivisor(setting, mode);
    // A zero divisor has no remainder, and INT32_MIN % -1 traps although the remainder is 0.
    const std::int32_t remainder = (divisor == 0 || divisor == -1) ? 0 : coins % divisor;
    return WrappingAdd(remainder, CheckBias);
}

bool CheckPasses(const CoinFileValues& values) {
    // A zero divisor fails here even if the stored check equals the bias that CheckValue returns
    // for it.
    return CheckDivisor(values.Setting, values.Mode) != 0 &&
           CheckValue(values.Coins, values.Setting, values.Mode) == values.StoredCheck;
}

void WriteCoinFile(const std::filesystem::path& path, std::int32_t coins, std::int32_t setting,
                   std::int32_t mode) {
    std::string contents;
    // The order must match the one ReadCoinFile reads.
    for (const std::int32_t value : {coins, setting, mode, CheckValue(coins, setting, mode)}) {
        contents += std::to_string(value);
        contents += "\r\n";
    }
    ReplaceFileContents(path, contents);
}

} // namespace pokorina
