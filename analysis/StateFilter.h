// The forward filter over the hidden (Setting, Mode): after each observed game, the chance
// of every state given all that was seen, worked out exactly from the game's own draws. The
// number type is long double for the player's figures and an exact rational in the tests.
#pragma once

#include "analysis/ExactFraction.h"
#include "analysis/GameLikelihood.h"
#include "analysis/MachineChain.h"

#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <vector>

namespace pokorina::analysis {

template <class Number> class StateFilter {
  public:
    using Belief = std::array<Number, StateCount>;
    using Marginal = std::array<Number, SettingCount>;

    // starts from a distribution over the states (need not add up to 1; throws
    // std::domain_error when it is 0 everywhere)
    explicit StateFilter(const Belief& prior) : belief_(Normalised(prior)) {}

    // folds in one game, given the ways through it; throws std::domain_error when no state
    // the machine may be in could have shown it
    void Observe(std::span<const WeightedStep<Number>> game) {
        Belief next{};
        for (const WeightedStep<Number>& step : game) {
            auto& to = next[static_cast<std::size_t>(step.To)];
            to = to + belief_[static_cast<std::size_t>(step.From)] * step.Chance;
        }
        belief_ = Normalised(next);
    }

    // moves the belief through a spin whose game was not seen (transition[from][to])
    template <class Matrix> void Pass(const Matrix& transition) {
        Belief next{};
        for (std::size_t from = 0; from < belief_.size(); ++from) {
            for (std::size_t to = 0; to < belief_.size(); ++to) {
                next[to] = next[to] + belief_[from] * Number(transition[from][to]);
            }
        }
        belief_ = Normalised(next);
    }

    const Belief& States() const { return belief_; }

    // the chance of each Setting 1..8 (index Setting - 1)
    Marginal Settings() const {
        Marginal settings{};
        for (int state = 0; state < StateCount; ++state) {
            auto& setting = settings[static_cast<std::size_t>(state / ModeCount)];
            setting = setting + belief_[static_cast<std::size_t>(state)];
        }
        return settings;
    }

    // the chance of each Mode 1..8 (index Mode - 1) for the next game
    Marginal Modes() const {
        Marginal modes{};
        for (int state = 0; state < StateCount; ++state) {
            auto& mode = modes[static_cast<std::size_t>(state % ModeCount)];
            mode = mode + belief_[static_cast<std::size_t>(state)];
        }
        return modes;
    }

  private:
    static Belief Normalised(const Belief& weights) {
        Number total{};
        for (const Number& weight : weights) {
            total = total + weight;
        }
        if (total == Number{}) {
            throw std::domain_error("no state of the machine could have shown these games");
        }
        Belief normalised{};
        for (std::size_t state = 0; state < weights.size(); ++state) {
            normalised[state] = weights[state] / total;
        }
        return normalised;
    }

    Belief belief_{};
};

} // namespace pokorina::analysis
