#include "platform/errorbox/ErrorBox.h"
#include "platform/session/Application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace pokorina {
namespace {

TEST(ErrorBoxText, AddsAFullStopOnlyAfterCharactersSortingAfterIt) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ファイルが見つかりません", "ファイルが見つかりません."},
        {"I/O エラー (32)", "I/O エラー (32)"},
        {"ディスプレイモードを変更できません (320x240 8bit)",
         "ディスプレイモードを変更できません (320x240 8bit)"},
        {"ends with a letter", "ends with a letter."},
        {"ends with a stop.", "ends with a stop."},
        {"ends with a comma,", "ends with a comma,"},
        {"ends with a digit 7", "ends with a digit 7."},
        // a character cut short is no full stop, nor anything that sorts before one
        {"ends cut short \xE3", "ends cut short \xE3."},
        {"ends cut short \xC2", "ends cut short \xC2."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) {
        EXPECT_EQ(ErrorBoxText(message), shown) << message;
    }
}

TEST(ApplicationGuarded, ShowsAnEscapingErrorAndGoesOn) {
    std::vector<std::string> shown;
    ErrorBox::CaptureWith([&](const std::string& text) { shown.push_back(text); });
    bool after = false;
    const Application application;
    application.Guarded([] { throw std::runtime_error("入力値が数値ではありません"); });
    application.Guarded([&] { after = true; });
    // Cleared before the test returns, because the function holds a reference to the local vector.
    ErrorBox::CaptureWith({});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "入力値が数値ではありません.");
    EXPECT_TRUE(after);
}

TEST(ApplicationGuarded, CaptionsTheBoxWithTheApplicationsTitle) {
    // Swallows the text; the captioned line on standard error is written even so, and that is what
    // is compared.
    ErrorBox::CaptureWith([](const std::string&) {});
    Application application;
    application.SetTitle("スロット");
    testing::internal::CaptureStderr();
    application.Guarded([] { throw std::runtime_error("I/O エラー (32)"); });
    const std::string line = testing::internal::GetCapturedStderr();
    ErrorBox::CaptureWith({});
    EXPECT_EQ(line, "スロット: I/O エラー (32)\n");
}

// The tests run on SDL's dummy video driver: a box there could never be closed, so the game
// says it on standard error and goes on.
TEST(ErrorBox, ReturnsAtOnceWhereNoBoxCanBeSeen) {
    testing::internal::CaptureStderr();
    ErrorBox::Show("ポコリナ", "ファイルが見つかりません");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ポコリナ: ファイルが見つかりません.\n");
}

} // namespace
} // namespace pokorina
