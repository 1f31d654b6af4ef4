// A random source that walks every possible sequence of draws of a deterministic piece of
// game logic, each once, with its exact probability: exact analysis instead of sampling.
#pragma once

#include "analysis/ExactFraction.h"
#include "game/RandomSource.h"

#include <cstdint>
#include <map>
#include <vector>

namespace pokorina {

// Runs a step once per branch of its draws, depth first: the first run answers every draw
// with 0, each later run changes the value of the deepest draw that has values left (dropping
// the draws after it), until every combination has been run. The step must draw the same
// bounds in the same order whenever the values before are the same; the enumerator throws
// std::logic_error when a run does not.
class DrawEnumerator final : public RandomSource {
  public:
    // Every later Random(bound) tries only the first value of each class [start_i, start_i+1[,
    // weighted by the class's size. Exact as long as every value of a class leads to the same
    // result for what the caller measures (for example all 30 stop times when only the
    // outcome matters). Call it before ForEachBranch. classStarts must begin with 0 and rise
    // strictly below bound; throws std::invalid_argument otherwise.
    void GroupValues(std::int32_t bound, std::vector<std::int32_t> classStarts);

    // calls runOnce(*this) once per branch; after its draws the run may read BranchProbability()
    template <class F> void ForEachBranch(F runOnce) {
        Begin();
        while (RunBranches(runOnce, UINT64_MAX)) {
        }
    }

    // The same walk in pieces, for a caller that must hand control back between them: Begin,
    // then RunBranches until it returns false. Each call runs the next branches, at most the
    // given number (1 or more), and tells whether any are left.
    void Begin();
    template <class F> bool RunBranches(F&& runOnce, std::uint64_t most) {
        for (std::uint64_t run = 0; run < most; ++run) {
            cursor_ = 0;
            runOnce(static_cast<RandomSource&>(*this));
            FinishBranch();
            if (!NextBranch()) {
                return false;
            }
        }
        return true;
    }

    // the probability of the draws made so far in this run; once the run has drawn all its
    // numbers, the probability of the whole branch
    const ExactFraction& BranchProbability() const { return prefixProbability_[cursor_]; }
    // branches run so far by the current or last ForEachBranch
    std::uint64_t BranchCount() const { return branchCount_; }

    // the current branch's value for this draw; throws std::invalid_argument for n < 1
    std::int32_t Random(std::int32_t n) override;

  private:
    struct Draw {
        std::int32_t bound;
        const std::vector<std::int32_t>* classStarts; // nullptr: every value is its own class
        std::int32_t classIndex;
    };

    std::int32_t ClassCount(const Draw& draw) const;
    std::int32_t ClassStart(const Draw& draw) const;
    std::int32_t ClassEnd(const Draw& draw) const;
    ExactFraction ClassProbability(const Draw& draw) const;
    void FinishBranch();
    bool NextBranch();

    std::map<std::int32_t, std::vector<std::int32_t>> groups_;
    std::vector<Draw> path_;
    // prefixProbability_[i]: the probability of the first i draws of the path
    std::vector<ExactFraction> prefixProbability_{ExactFraction(1, 1)};
    std::size_t cursor_ = 0;
    std::uint64_t branchCount_ = 0;
};

} // namespace pokorina
