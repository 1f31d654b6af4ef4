/*
 * Walks a tree of draws depth first by running the same step again and again: path_ holds the
 * choice made at each draw, and Random first replays that path, then lengthens it with first
 * choices. After each run FinishBranch checks that the whole path was used, and NextBranch moves
 * the deepest draw that has a class left on to its next one. prefixProbability_ is kept one entry
 * longer than path_, so that cursor_ indexes the chance of the draws made so far.
 */
#include "analysis/DrawEnumerator.h"

#include <stdexcept>
#include <utility>

namespace pokorina {

void DrawEnumerator::GroupValues(std::int32_t bound, std::vector<std::int32_t> classStarts) {
    if (bound < 1 || classStarts.empty() || classStarts.front() != 0) {
        throw std::invalid_argument("value classes must start at 0 of a bound of at least 1");
    }
    for (std::size_t i = 1; i < classStarts.size(); ++i) {
        if (classStarts[i] <= classStarts[i - 1] || classStarts[i] >= bound) {
            throw std::invalid_argument("value classes must rise strictly below the bound");
        }
    }
    groups_[bound] = std::move(classStarts);
}

void DrawEnumerator::Begin() {
    path_.clear();
    prefixProbability_.assign(1, ExactFraction(1, 1));
    branchCount_ = 0;
}

std::int32_t DrawEnumerator::ClassCount(const Draw& draw) const {
    return draw.classStarts ? static_cast<std::int32_t>(draw.classStarts->size()) : draw.bound;
}

std::int32_t DrawEnumerator::ClassStart(const Draw& draw) const {
    return draw.classStarts ? (*draw.classStarts)[static_cast<std::size_t>(draw.classIndex)]
                            : draw.classIndex;
}

// A class runs up to the next start, and the last one up to the bound: with bound 30 and starts
// {0, 10}, class 1 covers 10..29 and so weighs 20/30 = 2/3.
std::int32_t DrawEnumerator::ClassEnd(const Draw& draw) const {
    if (!draw.classStarts) {
        return draw.classIndex + 1;
    }
    const auto next = static_cast<std::size_t>(draw.classIndex + 1);
    return next < draw.classStarts->size() ? (*draw.classStarts)[next] : draw.bound;
}

ExactFraction DrawEnumerator::ClassProbability(const Draw& draw) const {
    return ExactFraction(static_cast<std::uint64_t>(ClassEnd(draw) - ClassStart(draw)),
                         static_cast<std::uint64_t>(draw.bound));
}

std::int32_t DrawEnumerator::Random(std::int32_t n) {
    if (n < 1) {
        throw std::invalid_argument("Random needs a bound of at least 1");
    }
    if (cursor_ < path_.size()) {
        const Draw& replayed = path_[cursor_];
        if (replayed.bound != n) {
            throw std::logic_error("the enumerated step drew a different bound on a replay");
        }
        ++cursor_;
        return ClassStart(replayed);
    }
    const auto group = groups_.find(n);
    // The draw points into groups_, whose map nodes stay put when other bounds are added;
    // regrouping this bound during a walk would change the classes under the path.
    const Draw draw{n, group == groups_.end() ? nullptr : &group->second, 0};
    path_.push_back(draw);
    prefixProbability_.push_back(prefixProbability_.back() * ClassProbability(draw));
    ++cursor_;
    return ClassStart(draw);
}

void DrawEnumerator::FinishBranch() {
    if (cursor_ != path_.size()) {
        throw std::logic_error("the enumerated step drew fewer numbers on a replay");
    }
    ++branchCount_;
}

bool DrawEnumerator::NextBranch() {
    while (!path_.empty() && path_.back().classIndex + 1 == ClassCount(path_.back())) {
        path_.pop_back();
        prefixProbability_.pop_back();
    }
    if (path_.empty()) {
        return false;
    }
    Draw& deepest = path_.back();
    ++deepest.classIndex;
    // Index path_.size() - 1 is the chance before the deepest draw, so the old class's factor is
    // replaced, not multiplied in again.
    prefixProbability_.back() = prefixProbability_[path_.size() - 1] * ClassProbability(deepest);
    return true;
}

} // namespace pokorina
