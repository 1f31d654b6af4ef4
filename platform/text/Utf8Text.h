// Texts read character by character: the game's texts and messages are UTF-8.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace pokorina {

// One character of a text and the bytes it takes, [begin, end).
struct Utf8Character {
    char32_t code = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The characters of a UTF-8 text; a byte that starts no well-formed sequence counts as one
// character of its own (U+FFFD), so no byte of any text is lost.
std::vector<Utf8Character> Utf8Characters(std::string_view text);

} // namespace pokorina
