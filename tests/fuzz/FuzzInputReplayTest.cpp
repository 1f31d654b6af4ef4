// Replays the checked-in inputs of one fuzz target (its seed corpus and the regressions, the
// inputs that once crashed it) as ordinary tests, one test per file. The target aborts on a
// broken rule and the sanitizers stop it on undefined behaviour, so a regression shows as a
// crashed test. The build names the two folders in POKORINA_FUZZ_CORPUS and
// POKORINA_FUZZ_REGRESSIONS.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> InputFiles() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {POKORINA_FUZZ_CORPUS, POKORINA_FUZZ_REGRESSIONS}) {
        if (!std::filesystem::is_directory(folder)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzInput : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(FuzzInput, RunsToItsEndWithoutBreakingARule) {
    std::ifstream file(GetParam(), std::ios::binary);
    ASSERT_TRUE(file) << GetParam();
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
}

std::string TestName(const ::testing::TestParamInfo<std::filesystem::path>& info) {
    const std::filesystem::path folder = info.param.parent_path();
    std::string name = folder.parent_path().filename().string() + "_" + folder.filename().string() +
                       "_" + info.param.filename().string();
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzInput, ::testing::ValuesIn(InputFiles()), TestName);

} // namespace
