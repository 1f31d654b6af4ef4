// For tests that run pokorina-sim's commands: a scratch folder of the test's own, and a run of
// the whole program on a command line with what it writes on Out and Err.
#pragma once

#include "tools/simulation/SimCommands.h"

#include <gtest/gtest.h>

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
        return PokorinaSimMain(views, "test", {out_, err_, nullptr});
    }

    std::filesystem::path folder_;
    std::ostringstream out_;
    std::ostringstream err_;
};

} // namespace pokorina::simulation::testing
