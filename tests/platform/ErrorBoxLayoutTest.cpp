#include "platform/errorbox/ErrorBoxPicture.h"
#include "platform/text/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pokorina {
namespace {

// A stand-in face: ASCII 6 pixels wide, every other character (and any stray byte) 12.
int FakeWidth(const std::string& text) {
    int width = 0;
    for (const Utf8Character& character : Utf8Characters(text)) {
        width += character.code < 0x80 ? 6 : 12;
    }
    return width;
}

TEST(ErrorBoxWrapText, BreaksWhereTextMayBreakAndNowhereElse) {
    struct Case {
        std::string text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"ファイルが見つかりません.", 360, {"ファイルが見つかりません."}},
        {"ファイルが見つかりません.", 60, {"ファイルが", "見つかりま", "せん."}},
        // a Japanese sentence breaks between any two of its characters
        {"あいうえ。かき", 48, {"あいうえ", "。かき"}},
        {"ディスクがいっぱいです: Coin.dat", 72, {"ディスクがい", "っぱいです:", "Coin.dat"}},
        // words break after their spaces, which the break drops
        {"The window cannot be made", 60, {"The window", "cannot be", "made"}},
        {"I/O エラー (32)", 66, {"I/O エラー", "(32)"}},
        // a word longer than a line breaks between its characters
        {"abcdefghijklmnop", 30, {"abcde", "fghij", "klmno", "p"}},
        // the text's own line ends, blank lines included
        {"one\ntwo", 360, {"one", "two"}},
        {"a\r\n\r\nb", 360, {"a", "", "b"}},
        {"abcde\r\nf", 30, {"abcde", "f"}},
        {"", 360, {""}},
        // bytes that are not UTF-8 are characters of their own, never lost
        {"\xff\xfe\xfd", 24, {"\xff\xfe", "\xfd"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WrapText(c.text, c.maxWidth, 20, FakeWidth), c.lines) << c.text;
    }
}

TEST(ErrorBoxWrapText, AnOverlongTextEndsInAnEllipsisOnItsLastLine) {
    EXPECT_EQ(WrapText("aaaaa bbbbb ccccc ddddd", 30, 2, FakeWidth),
              (std::vector<std::string>{"aaaaa", "bbb…"}));
    EXPECT_EQ(WrapText(std::string(100000, 'x'), 30, 3, FakeWidth),
              (std::vector<std::string>{"xxxxx", "xxxxx", "xxx…"}));
}

TEST(ErrorBoxLayout, IconLeftTextBesideItButtonBelowInTheMiddle) {
    const ErrorBoxLayout box =
        LayOutErrorBox("ファイルが見つかりません.", "ポコリナ", 15, FakeWidth);
    EXPECT_EQ(box.width, 218);
    EXPECT_EQ(box.height, 91);
    EXPECT_EQ((std::vector<int>{box.icon.x, box.icon.y, box.icon.width, box.icon.height}),
              (std::vector<int>{12, 12, 32, 32}));
    // one line stands in the middle of the icon's height
    EXPECT_EQ(box.textX, 56);
    EXPECT_EQ(box.textY, 20);
    EXPECT_EQ(box.lines, std::vector<std::string>{"ファイルが見つかりません."});
    EXPECT_EQ((std::vector<int>{box.button.x, box.button.y, box.button.width, box.button.height}),
              (std::vector<int>{71, 56, 75, 23}));
}

TEST(ErrorBoxLayout, GrowsWithLongTextsAndLongCaptions) {
    // 150 characters of 6 pixels wrap at 360 pixels into three lines below the icon's top
    const ErrorBoxLayout tall = LayOutErrorBox(std::string(150, 'x'), "ポコリナ", 15, FakeWidth);
    EXPECT_EQ(tall.lines.size(), 3u);
    EXPECT_EQ(tall.textY, 12);
    EXPECT_EQ(tall.width, 56 + 360 + 12);
    EXPECT_EQ(tall.button.y, 12 + 45 + 12);
    EXPECT_EQ(tall.height, 12 + 45 + 12 + 23 + 12);

    // the caption must fit in the title bar beside the window's own buttons
    const ErrorBoxLayout wide = LayOutErrorBox("x", std::string(60, 'c'), 15, FakeWidth);
    EXPECT_EQ(wide.width, 360 + 96);
    EXPECT_EQ(wide.button.x, (456 - 75) / 2);
    // a short text under a short caption still leaves room for the button
    EXPECT_EQ(LayOutErrorBox("", "", 15, FakeWidth).width, 12 + 75 + 12);
}

} // namespace
} // namespace pokorina
