// A form of the game drawing into memory, with its coin file in a scratch folder and its
// error boxes captured, for driving ticks and keys in tests.
#pragma once

#include "persistence/CoinFile.h"
#include "platform/errorbox/ErrorBox.h"
#include "shell/GameForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace pokorina::testing {

class FormFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("pokorina-shell-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ErrorBox::CaptureWith([this](const std::string& text) { errorBoxes.push_back(text); });
    }

    void TearDown() override {
        form.reset();
        ErrorBox::CaptureWith({});
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path CoinFile() const { return folder_ / "Coin.dat"; }
    std::filesystem::path HistoryFile() const { return folder_ / "History.db"; }
    const std::filesystem::path& Folder() const { return folder_; }

    void WriteCoinFileText(const std::string& text) const {
        std::ofstream(CoinFile(), std::ios::binary) << text;
    }

    std::string CoinFileText() const {
        std::ifstream file(CoinFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // create the form (running FormCreate) and initialise its display, as the first showing does
    void Create(std::uint64_t seed = 42, SoundOutput sound = SoundOutput::Discarding,
                std::optional<GivenCredit> credit = std::nullopt) {
        FormOptions options;
        options.Backend = DisplayBackend::Memory;
        options.Sound = sound;
        options.CoinFile = CoinFile();
        options.Player.History = keepHistory;
        options.HistoryFile = HistoryFile();
        options.HistoryOpens = historyOpens;
        options.HistoryTrouble = [this](const std::string& message) {
            historyMessages.push_back(message);
        };
        options.Credit = credit;
        options.Seed = seed;
        options.Player.ReduceFlashing = reduceFlashing;
        options.Player.DataCounter = dataCounter;
        options.KeepDataCounter = keepDataCounter;
        options.TickTraceFile = tickTrace;
        form = std::make_unique<TForm1>(application, options);
        form->Show();
    }

    // a form already playing: the first game drawn and waiting for a bet
    void CreatePlaying(std::int32_t coins, std::int32_t setting = 4, std::int32_t mode = 5,
                       std::uint64_t seed = 42) {
        WriteCoinFileText(std::to_string(coins) + "\r\n" + std::to_string(setting) + "\r\n" +
                          std::to_string(mode) + "\r\n" +
                          std::to_string(CheckValue(coins, setting, mode)) + "\r\n");
        Create(seed);
        while (Record().GameState != gsPlay) {
            Tick();
        }
        Tick();
    }

    const GameRecord& Record() const { return form->Record(); }
    // the record to change, putting the form into the state a test starts from
    GameRecord& SetUpRecord() { return form->SetUpForTest().Record; }
    // the back surface to paint, before a key or tick that should clear or draw over it
    Surface& SetUpBackSurface() { return form->SetUpForTest().Screen.BackSurface(); }
    void Tick() { form->DXTimer1Timer(1); }
    KeyCode Press(KeyCode key, ShiftState shift = 0) {
        form->FormKeyDown(key, shift);
        return key;
    }
    // ticks until the game is back in gsPlay and idle, at most a bound
    void PlayUntilIdle(int bound = 2000) {
        for (int tick = 0; tick < bound; ++tick) {
            Tick();
            if (Record().GameState == gsPlay && Record().Phase == phIdle) {
                return;
            }
        }
        FAIL() << "the game did not come back to idle";
    }

    Application application;
    std::unique_ptr<TForm1> form;
    std::vector<std::string> errorBoxes;
    // the player's choice for the forms that Create makes
    bool reduceFlashing = false;
    std::vector<std::string> historyMessages;
    bool keepHistory = true; // whether forms made by Create keep the play history
    HistoryOpening historyOpens = HistoryOpening::AtOnce;
    bool dataCounter = false; // whether forms made by Create show the data counter panel
    bool keepDataCounter = true;
    std::optional<std::filesystem::path> tickTrace; // the trace forms made by Create keep

  private:
    std::filesystem::path folder_;
};

} // namespace pokorina::testing
