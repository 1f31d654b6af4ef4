// The coin file as the form uses it: loaded and checked at creation, written at every
// finalisation of the display.
#include "FormFixture.h"

#include "persistence/CoinFile.h"

namespace pokorina {
namespace {

using testing::FormFixture;

// Builds the four lines of a coin file, each ended by CR LF: coins, setting, mode and the check
// value over these three, so a test's file passes the check on loading.
std::string CleanFile(std::int32_t coins, std::int32_t setting, std::int32_t mode) {
    return std::to_string(coins) + "\r\n" + std::to_string(setting) + "\r\n" +
           std::to_string(mode) + "\r\n" + std::to_string(CheckValue(coins, setting, mode)) +
           "\r\n";
}

struct StartCase {
    const char* name;
    std::optional<std::string> file; // none: no file
    std::string errorBox;            // empty: none
    std::uint8_t state;
    std::int32_t coins;
};

class CoinFileAtStart : public FormFixture {};

TEST_F(CoinFileAtStart, TheFileDecidesTheFirstState) {
    // The border lies between 50 and 51 coins. The edited file has all four numbers, but its check
    // value does not fit them, so the coins fall to 0.
    const std::vector<StartCase> cases = {
        {"51 coins keep the machine", CleanFile(51, 7, 2), "", gsPrepare, 51},
        {"50 coins make a new machine", CleanFile(50, 7, 2), "", gsNewMachine, 50},
        {"an edited file loses its coins", "900\r\n7\r\n2\r\n4650\r\n", "", gsNewMachine, 0},
        {"no file", std::nullopt, "ファイルが見つかりません.", gsNewMachine, 0},
        {"a line that is not a number", "12x\r\n7\r\n2\r\n4000\r\n", "入力値が数値ではありません.",
         gsNewMachine, 0},
    };
    for (const StartCase& start : cases) {
        SCOPED_TRACE(start.name);
        errorBoxes.clear();
        std::filesystem::remove(CoinFile());
        if (start.file) {
            WriteCoinFileText(*start.file);
        }
        // The form is built here directly and gets no tick, so the record is read as the load left
        // it.
        FormOptions options;
        options.Backend = DisplayBackend::Memory;
        options.Sound = SoundOutput::Discarding;
        options.CoinFile = CoinFile();
        options.HistoryFile = HistoryFile();
        form = std::make_unique<TForm1>(application, options);
        EXPECT_EQ(Record().GameState, start.state);
        EXPECT_EQ(Record().Coins, start.coins);
        if (start.errorBox.empty()) {
            EXPECT_TRUE(errorBoxes.empty());
        } else {
            EXPECT_EQ(errorBoxes, std::vector<std::string>{start.errorBox});
        }
        for (int line = 1; line <= LineCount; ++line) {
            EXPECT_EQ(Record().LineLamp[line], 2 * (line - 1))
                << "every lamp is off after any load";
        }
        EXPECT_EQ(form->Screen().ColorTable[8], form->Pictures().CombinedColourTable()[8])
            << "the colour tables are set even after a failed load";
        form.reset(); // never initialised: nothing is written
        EXPECT_EQ(std::filesystem::exists(CoinFile()), start.file.has_value());
    }
}

TEST_F(CoinFileAtStart, EscWritesTheCreditLessATenthAndTheCloseBoxTheWholeCredit) {
    WriteCoinFileText(CleanFile(25, 3, 4));
    Create();
    EXPECT_EQ(Record().GameState, gsNewMachine);
    Tick();
    // Set after the tick, so the credit at the end is 25 whatever the new machine's first step
    // did. 25 less a tenth is 22.5, saved as 22.
    SetUpRecord().Coins = 25;
    Press(VK_ESCAPE);
    form.reset();
    // The line end is included, so a longer number that begins with 22, such as 220, cannot pass.
    EXPECT_EQ(CoinFileText().substr(0, 4), "22\r\n");

    WriteCoinFileText(CleanFile(25, 3, 4));
    Create();
    Tick();
    SetUpRecord().Coins = 25;
    // Read back after the tick, because a new machine need not keep the 3 and 4 from the file.
    const std::int32_t setting = Record().Setting;
    const std::int32_t mode = Record().Mode;
    form.reset();
    EXPECT_EQ(CoinFileText(), CleanFile(25, setting, mode));
}

// The process's end saves first and then leaves the form to go with the process.
TEST_F(CoinFileAtStart, TheSavesForTheProcessEndWriteAsTheCloseBoxAndOnlyOnce) {
    WriteCoinFileText(CleanFile(25, 3, 4));
    Create();
    Tick();
    SetUpRecord().Coins = 77;
    const std::int32_t setting = Record().Setting;
    const std::int32_t mode = Record().Mode;
    form->SaveForTheEnd();
    EXPECT_EQ(CoinFileText(), CleanFile(77, setting, mode));
    EXPECT_FALSE(form->Screen().Initialized());

    // With the file gone, a second write by either of the next two calls would show, as it would
    // create the file again.
    std::filesystem::remove(CoinFile());
    form->SaveForTheEnd();
    form.reset();
    EXPECT_FALSE(std::filesystem::exists(CoinFile())) << "written again";
    EXPECT_TRUE(errorBoxes.empty());
}

TEST_F(CoinFileAtStart, AFailedWriteAtTheEndIsReportedInTheErrorBox) {
    for (const bool processEnd : {false, true}) {
        SCOPED_TRACE(processEnd ? "the process's end" : "the form's end");
        errorBoxes.clear();
        // The pass before removed this folder.
        std::filesystem::create_directories(CoinFile().parent_path());
        WriteCoinFileText(CleanFile(80, 3, 4));
        Create();
        // The folder goes only after Create, so loading succeeds and just the save fails.
        std::filesystem::remove_all(CoinFile().parent_path());
        if (processEnd) {
            application.Guarded([this] { form->SaveForTheEnd(); }); // as the game's end does
        }
        form.reset(); // the folder is gone: the path does not exist
        // One message in both passes: after a failed save for the process's end, destroying the
        // form must not report a second time.
        EXPECT_EQ(errorBoxes, std::vector<std::string>{"不正なファイル名です."});
    }
}

} // namespace
} // namespace pokorina
