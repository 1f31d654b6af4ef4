// A random stream for tests: it hands out given values and checks the bound of every draw
// in order, so a draw that is missing, extra or out of order fails the test.
#pragma once

#include "game/RandomSource.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace pokorina::testing {

struct ScriptedDraw {
    std::int32_t bound; // the n that the game must pass to Random(n)
    std::int32_t value; // what the draw returns, 0..bound-1
};

class ScriptedRandom final : public RandomSource {
  public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<ScriptedDraw> draws) : draws_(draws) {}

    // append further expected draws
    void Expect(std::int32_t bound, std::int32_t value) { draws_.push_back({bound, value}); }

    std::int32_t Random(std::int32_t n) override {
        if (next_ >= draws_.size()) {
            ADD_FAILURE() << "unexpected extra draw Random(" << n << ") after " << draws_.size()
                          << " scripted draws";
            return 0;
        }
        const ScriptedDraw draw = draws_[next_++];
        EXPECT_EQ(n, draw.bound) << "draw number " << next_ << " has the wrong bound";
        EXPECT_GE(draw.value, 0);
        EXPECT_LT(draw.value, draw.bound) << "scripted value out of its bound";
        return draw.value;
    }

    // true when every scripted draw has been consumed
    bool AllDrawn() const { return next_ == draws_.size(); }

  private:
    std::vector<ScriptedDraw> draws_;
    std::size_t next_ = 0;
};

} // namespace pokorina::testing
