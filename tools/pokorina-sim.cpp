// pokorina-sim: headless simulation and exact analysis of the ポコリナ machine.
#include "tools/simulation/ProgressLine.h"
#include "tools/simulation/SimCommands.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const pokorina::simulation::SimOutput output{std::cout, std::cerr,
                                                 pokorina::simulation::TerminalForProgress()};
    return pokorina::simulation::PokorinaSimMain(arguments, POKORINA_VERSION, output);
}
