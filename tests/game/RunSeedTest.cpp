// POKORINA_SEED replays a run: a whole number seeds the stream, and any other text is refused
// rather than quietly replaced by the clock, which would give a run nobody can replay.
#include "game/RandomSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace pokorina {
namespace {

// Sets POKORINA_SEED for the scope and then gives it its old value back.
class SeedVariable {
  public:
    explicit SeedVariable(const std::optional<std::string>& value) {
        if (const char* old = std::getenv("POKORINA_SEED")) {
            old_ = old;
        }
        Set(value);
    }
    ~SeedVariable() { Set(old_); }
    SeedVariable(const SeedVariable&) = delete;
    SeedVariable& operator=(const SeedVariable&) = delete;

  private:
    static void Set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv("POKORINA_SEED", value->c_str(), 1);
        } else {
            ::unsetenv("POKORINA_SEED");
        }
    }
    std::optional<std::string> old_;
};

TEST(RunSeed, AWholeNumberSeedsTheRunAndAnyOtherTextIsRefused) {
    struct Case {
        std::string text;
        std::optional<std::uint64_t> seed; // none: refused
    };
    for (const Case& c : {
             Case{"1234", 1234},
             Case{"0", 0},
             Case{"18446744073709551615", 18446744073709551615u},
             Case{"12a", std::nullopt},
             Case{"", std::nullopt},
             Case{"18446744073709551616", std::nullopt},
             Case{"-1", std::nullopt},
             Case{"+5", std::nullopt},
             Case{" 5", std::nullopt},
             Case{"5 ", std::nullopt},
             Case{"0x10", std::nullopt},
         }) {
        SCOPED_TRACE("POKORINA_SEED=\"" + c.text + "\"");
        const SeedVariable variable(c.text);
        if (c.seed) {
            EXPECT_EQ(SeedFromEnvironmentOrClock(), *c.seed);
            continue;
        }
        try {
            SeedFromEnvironmentOrClock();
            ADD_FAILURE() << "taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()),
                      "POKORINA_SEED must be a whole number from 0 to 18446744073709551615, "
                      "not \"" +
                          c.text + "\"");
        }
    }
}

TEST(RunSeed, WithoutTheVariableTheClockSeedsTheRun) {
    const SeedVariable variable(std::nullopt);
    EXPECT_NO_THROW(SeedFromEnvironmentOrClock());
}

} // namespace
} // namespace pokorina
