// For tests that run pokorina-sim's commands: a scratch folder of the test's own, and a run of
// the whole program on a command line with what it writes on Out and Err.
#pragma once

#include "tools/simulation/SimCommands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace pokorina::simulation::testing {

class SimRun : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("pokorina-sim-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // runs pokorina-sim with these arguments after its name; returns its exit status
    int Run(const std::vector<std::string>& arguments) {
        const std::vector<std::string_view> views(arguments.begin(), arguments.end());
        out_.str("");
        err_.str("");
        return PokorinaSimMain(views, "test", {out_, err_, progress_, &stop_});
    }

    std::filesystem::path folder_;
    std::ostringstream out_;
    std::ostringstream err_;
    // where the progress line goes (none when null), and the flag Ctrl+C would set
    std::FILE* progress_ = nullptr;
    std::atomic<bool> stop_{false};
};

} // namespace pokorina::simulation::testing
