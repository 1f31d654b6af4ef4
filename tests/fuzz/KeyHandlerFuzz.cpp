// Plays the whole game from arbitrary bytes: a drawing-free form with a credit, Setting, Mode
// and seed taken from the input, then key presses with any modifiers between runs of ticks.
// Every rule of GameRuleWatch is checked after every tick and every key; a broken rule aborts
// with its description, so the fuzzer keeps the input.
//
// Input: Coins, Setting, Mode (int32 each, little-endian), the seed (uint64), then events of
// three bytes or more: pause, key, modifiers.
//   pause      below 0xC0: pause % 16 ticks; from 0xC0: (pause - 0xC0) * 16 ticks
//   key        below 0xF0: one of the game's keys (GameKeys); from 0xF0: the next two bytes
//              are any 16-bit key code
//   modifiers  the modifier set as it stands, any bits
#include "tests/soak/GameRuleWatch.h"

#include "platform/session/Application.h"
#include "shell/GameForm.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using pokorina::KeyCode;

// The game's keys, the frequent ones more than once; Esc only once, as it ends the run.
constexpr std::array<KeyCode, 16> GameKeys{
    pokorina::VK_SPACE, pokorina::VK_RETURN, pokorina::VK_SPACE, pokorina::VK_RETURN,
    pokorina::VK_SPACE, pokorina::VK_UP,     pokorina::VK_DOWN,  pokorina::VK_F1,
    pokorina::VK_F1,    pokorina::VK_RIGHT,  pokorina::VK_F3,    pokorina::VK_F5,
    pokorina::VK_F8,    pokorina::VK_ESCAPE, pokorina::VK_LEFT,  0,
};

// Beyond this many ticks an input adds little; it keeps every run short.
constexpr long TickLimit = 20'000;

class InputBytes {
  public:
    InputBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const { return at_ >= size_; }

    // the next byte; 0 past the end
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

    // the next bytes as a little-endian unsigned number of the given width
    std::uint64_t Unsigned(int bytes) {
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            value |= std::uint64_t{Byte()} << (8 * i);
        }
        return value;
    }

    std::int32_t Int32() {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4)));
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void Check(const std::string& broken) {
    if (!broken.empty()) {
        std::fprintf(stderr, "broken rule: %s\n", broken.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pokorina;
    InputBytes input(data, size);
    FormOptions options;
    options.Backend = DisplayBackend::DrawingFree;
    options.Sound = SoundOutput::Discarding;
    options.Player.History = false;
    // Halved, so that the winnings of one input cannot carry the credit past the 32-bit limit.
    options.Credit = GivenCredit{input.Int32() / 2, input.Int32(), input.Int32()};
    options.Seed = input.Unsigned(8);

    Application application;
    TForm1 form(application, options);
    form.Show();
    testing::GameRuleWatch watch(form.Record());

    long ticks = 0;
    while (!input.Empty() && !application.Terminated() && ticks < TickLimit) {
        const std::uint8_t pauseByte = input.Byte();
        const long pause = pauseByte < 0xC0 ? pauseByte % 16 : (pauseByte - 0xC0) * 16L;
        for (long tick = 0; tick < pause; ++tick, ++ticks) {
            form.DXTimer1Timer(1);
            Check(watch.AfterTick(form.Record()));
        }
        const std::uint8_t keyByte = input.Byte();
        const KeyCode key = keyByte < 0xF0 ? GameKeys[keyByte % GameKeys.size()]
                                           : static_cast<KeyCode>(input.Unsigned(2));
        const ShiftState shift = input.Byte();
        KeyCode handled = key;
        form.FormKeyDown(handled, shift);
        Check(watch.AfterKey(key, shift, form.Record()));
    }
    return 0;
}
