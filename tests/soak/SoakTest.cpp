// A long headless run of the whole game: random keys of the key table, with random modifiers,
// pressed in every state between random numbers of ticks, the menu used freely but never to
// quit. Every rule of GameRuleWatch is checked after every tick and every key.
//
// POKORINA_SOAK_TICKS sets the number of ticks; by default a million, fewer in a sanitizer
// build, where every tick costs many times more.
#include "tests/soak/GameRuleWatch.h"

#include "platform/session/Application.h"
#include "shell/GameForm.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define POKORINA_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POKORINA_SOAK_SANITIZED 1
#endif
#endif

namespace pokorina {
namespace {

using testing::GameRuleWatch;

#ifdef POKORINA_SOAK_SANITIZED
constexpr long DefaultTicks = 500'000;
#else
constexpr long DefaultTicks = 1'000'000;
#endif

long SoakTicks() {
    const char* given = std::getenv("POKORINA_SOAK_TICKS");
    return given != nullptr ? std::atol(given) : DefaultTicks;
}

// The keys of the key table but Esc, with the modifiers each one needs.
struct TableKey {
    const char* name;
    KeyCode key;
    ShiftState needed;
    int weight; // how often it is pressed, relative to the others
};

constexpr std::array<TableKey, 9> TableKeys{{
    {"Space", VK_SPACE, 0, 30},
    {"Enter", VK_RETURN, 0, 20},
    {"F1", VK_F1, 0, 8},
    {"Up", VK_UP, 0, 8},
    {"Down", VK_DOWN, 0, 8},
    {"Ctrl+Shift+Right", VK_RIGHT, ssCtrl | ssShift, 3},
    {"F3", VK_F3, 0, 3},
    {"F5", VK_F5, 0, 1},
    {"Alt+F8", VK_F8, ssAlt, 1},
}};
constexpr std::size_t UpKey = 3;
static_assert(TableKeys[UpKey].key == VK_UP);

// Chooses the keys and the pauses between them.
class KeyChooser {
  public:
    explicit KeyChooser(std::uint64_t seed) : random_(seed) {}

    // Ticks before the next key: often none, so that keys also meet the states that last a
    // single tick (gsNewMachine, gsPrepare), sometimes long enough for a whole spin. A key
    // that has just changed the state is followed at once more often still.
    long Pause(bool stateChanged) {
        if (stateChanged && Below(2) == 0) {
            return 0;
        }
        const int kind = Below(20);
        if (kind < 5) {
            return 0;
        }
        if (kind < 13) {
            return 1 + Below(5);
        }
        if (kind < 18) {
            return 6 + Below(35);
        }
        return 41 + Below(160);
    }

    // Index into TableKeys, or TableKeys.size() for some other key. A third of the presses
    // take every key alike, so that the rare ones also meet the short states.
    std::size_t Key() {
        if (Below(3) == 0) {
            return static_cast<std::size_t>(Below(static_cast<int>(TableKeys.size()) + 1));
        }
        int total = OtherKeyWeight;
        for (const TableKey& key : TableKeys) {
            total += key.weight;
        }
        int pick = Below(total);
        for (std::size_t index = 0; index < TableKeys.size(); ++index) {
            if (pick < TableKeys[index].weight) {
                return index;
            }
            pick -= TableKeys[index].weight;
        }
        return TableKeys.size();
    }

    // a key outside the table's meanings, or a table key without its modifiers; never Esc
    KeyCode OtherKey() {
        KeyCode key = 0;
        do {
            key = Below(2) == 0 ? static_cast<KeyCode>(Below(0x10000))
                                : static_cast<KeyCode>(Below(2) == 0 ? VK_RIGHT : VK_F8);
        } while (key == VK_ESCAPE);
        return key;
    }

    ShiftState Modifiers() { return static_cast<ShiftState>(Below(8)); }

  private:
    static constexpr int OtherKeyWeight = 5;

    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

    std::mt19937_64 random_;
};

TEST(Soak, RandomKeysInEveryStateKeepEveryRuleOfTheGame) {
    const long ticks = SoakTicks();
    Application application;
    FormOptions options;
    options.Backend = DisplayBackend::DrawingFree;
    options.Sound = SoundOutput::Discarding;
    options.Player.History = false;
    options.Credit = GivenCredit{120, 4, 5};
    options.Seed = 20240611;
    TForm1 form(application, options);
    form.Show();

    KeyChooser chooser(7);
    GameRuleWatch watch(form.Record());
    std::set<std::pair<std::size_t, int>> pressedInState;
    long keys = 0;
    long games = 0;
    long nextKey = chooser.Pause(false);
    for (long tick = 0; tick < ticks; ++tick) {
        while (nextKey == 0) {
            std::size_t index = chooser.Key();
            KeyCode key = 0;
            ShiftState shift = chooser.Modifiers();
            if (index < TableKeys.size()) {
                // Quitting is left to the other tests: the cursor moves off item 4 instead.
                if (form.Record().GameState == gsMenu && form.Record().MenuCursor == 4 &&
                    TableKeys[index].key == VK_SPACE) {
                    index = UpKey;
                }
                key = TableKeys[index].key;
                shift |= TableKeys[index].needed;
                pressedInState.insert({index, form.Record().GameState});
            } else {
                key = chooser.OtherKey();
            }
            const std::uint8_t state = form.Record().GameState;
            KeyCode handled = key;
            form.FormKeyDown(handled, shift);
            ++keys;
            const std::string broken = watch.AfterKey(key, shift, form.Record());
            ASSERT_EQ(broken, "") << "tick " << tick;
            ASSERT_FALSE(application.Terminated()) << "tick " << tick;
            nextKey = chooser.Pause(form.Record().GameState != state);
        }
        --nextKey;
        const std::uint8_t state = form.Record().GameState;
        form.DXTimer1Timer(1);
        if (state == gsPlay && form.Record().GameState == gsPrepare) {
            ++games;
        }
        const std::string broken = watch.AfterTick(form.Record());
        ASSERT_EQ(broken, "") << "tick " << tick;
    }

    for (std::size_t index = 0; index < TableKeys.size(); ++index) {
        for (int state = gsNewMachine; state <= gsPassword; ++state) {
            EXPECT_TRUE(pressedInState.contains({index, state}))
                << TableKeys[index].name << " never pressed in GameState " << state << " in "
                << ticks << " ticks";
        }
    }
    std::printf("soak: %ld ticks, %ld keys, %ld games\n", ticks, keys, games);
}

} // namespace
} // namespace pokorina
