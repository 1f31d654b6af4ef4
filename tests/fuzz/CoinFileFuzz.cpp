// Feeds arbitrary bytes to the coin file reader as the contents of Coin.dat and checks the
// result with the check value, looking for crashes and undefined behaviour on hostile files.
#include "persistence/CoinFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// An anonymous in-memory file, opened by the reader through its /proc name: rewriting a file
// on disk for every input would make the disk, not the reader, the bottleneck.
int InputFile() {
    static const int descriptor = [] {
        const int created = ::memfd_create("Coin.dat", MFD_CLOEXEC);
        if (created < 0) {
            std::perror("memfd_create");
            std::abort();
        }
        return created;
    }();
    return descriptor;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int file = InputFile();
    if (::ftruncate(file, 0) != 0 || ::pwrite(file, data, size, 0) != static_cast<ssize_t>(size)) {
        std::abort();
    }
    const pokorina::CoinFileReading reading =
        pokorina::ReadCoinFile("/proc/self/fd/" + std::to_string(file));
    // Only a line that is not a number can make a readable file fail.
    if (reading.error && reading.error->Code() != pokorina::InvalidNumberCode) {
        std::abort();
    }
    static_cast<void>(pokorina::CheckPasses(reading.values));
    return 0;
}
