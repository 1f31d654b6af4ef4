// The line of a slump graph, gathered game by game in bounded memory however long the session:
// the credit of every game while they fit twice over in the graph's pixel columns, else per
// stretch of games the credit on entering it and its lowest and highest, so that every swing
// stays visible.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace pokorina::simulation {

class SlumpLine {
  public:
    // a line for a graph `columns` pixels wide
    explicit SlumpLine(int columns);

    // the credit after the next game; the first is the credit before the first game
    void Add(std::int32_t coins);

    // the number of the last game added (0 for the starting credit alone, -1 for nothing)
    std::int64_t LastGame() const { return added_ - 1; }
    bool Empty() const { return added_ == 0; }
    // the lowest and highest credit added; 0 when none
    std::int32_t Lowest() const { return lowest_; }
    std::int32_t Highest() const { return highest_; }
    // the credit before the first game
    std::int32_t First() const;

    // the points to draw, (game, credit), in order of the games: every game, or at most
    // three points a column and the last game
    std::vector<std::pair<std::int64_t, std::int32_t>> Points() const;

  private:
    struct Point {
        std::int64_t game;
        std::int32_t coins;
    };
    // a stretch of games: its first, and its lowest and highest (the earliest of equals)
    struct Stretch {
        Point first;
        Point lowest;
        Point highest;
    };
    static Stretch Merged(const Stretch& earlier, const Stretch& later);
    static void Halve(std::vector<Stretch>& stretches);

    int columns_;
    std::int64_t width_ = 1; // games per stretch, a power of two
    std::vector<Stretch> stretches_;
    std::int64_t added_ = 0;
    Point last_{0, 0};
    std::int32_t lowest_ = 0;
    std::int32_t highest_ = 0;
};

} // namespace pokorina::simulation
