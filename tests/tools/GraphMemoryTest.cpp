// graph keeps a few points a pixel column, not every game: a session of any length is drawn in
// the memory of a short one. Each run happens in a child process whose address space may grow
// by a few megabytes only, less than four bytes a game would take.
#include "SimRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pokorina::simulation {
namespace {

using GraphMemory = testing::SimRun;

// the process's address space in bytes
long long AddressSpace() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmSize:")) {
            return std::stoll(line.substr(7)) * 1024;
        }
    }
    return -1;
}

constexpr long long Room = 3 << 20;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif
#else
constexpr bool AddressSanitizer = false;
#endif

TEST_F(GraphMemory, ALongSessionIsDrawnInTheMemoryOfAShortOne) {
    if (AddressSanitizer) {
        GTEST_SKIP() << "the address sanitizer's own reservations leave no address space to limit";
    }
    const std::string svg = (folder_ / "g.svg").string();
    for (const char* games : {"1000", "1500000"}) {
        SCOPED_TRACE(games);
        const pid_t child = ::fork();
        if (child == 0) {
            const long long now = AddressSpace();
            const rlimit limit{static_cast<rlim_t>(now + Room), static_cast<rlim_t>(now + Room)};
            if (now < 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) {
                _exit(3);
            }
            try {
                _exit(Run({"graph", "--seed", "1", "--games", games, "--out", svg}) == 0 ? 0 : 4);
            } catch (...) {
                _exit(5);
            }
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the graph of " << games << " games ended with " << status;
    }
}

} // namespace
} // namespace pokorina::simulation
