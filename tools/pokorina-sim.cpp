// pokorina-sim: headless simulation and exact analysis of the ポコリナ machine.
#include "tools/simulation/Interruption.h"
#include "tools/simulation/ProgressLine.h"
#include "tools/simulation/SimCommands.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    // A reader that went away (pokorina-sim ... | head) is a failed write to report, not a
    // silent death.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const pokorina::simulation::SimOutput output{std::cout, std::cerr,
                                                 pokorina::simulation::TerminalForProgress(),
                                                 &pokorina::simulation::InterruptRequest(), true};
    const int status = pokorina::simulation::PokorinaSimMain(arguments, POKORINA_VERSION, output);
    if (std::cout) {
        errno = 0;
        std::cout.flush();
    }
    // errno still tells why the failing write failed: nothing was written since.
    if (!std::cout) {
        const int error = errno;
        std::cerr << "pokorina-sim: cannot write the standard output"
                  << (error != 0 ? std::string(": ") + std::strerror(error) : std::string())
                  << '\n';
        return 1;
    }
    return status;
}
