/*
 * Decides what a player's choice is and puts its checked value into PlayerOptions. A caller first
 * asks PlayerChoiceKind whether the name stands alone or needs a value, then hands both to
 * SetPlayerChoice, which picks the field and the reader for it. An empty string means success;
 * otherwise the string is the reason and the options keep their earlier values.
 */
#include "shell/PlayerChoices.h"

#include <charconv>

namespace pokorina {

namespace {

// Reads a whole decimal number in [low, high] into value, or says what is wrong with it.
std::string ReadNumber(std::string_view name, std::string_view text, std::int32_t low,
                       std::int32_t high, std::int32_t& value) {
    const std::string quoted = std::string(name) + " '" + std::string(text) + "'";
    const std::string range =
        " must be a whole number in " + std::to_string(low) + ".." + std::to_string(high);
    // from_chars would take "-5" and would stop quietly at the x of "4x"; demanding digits alone
    // refuses both, while "007" still reads as 7.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return quoted + range;
    }
    std::int32_t read = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    // Digits alone can still overflow, which from_chars reports through error. The result waits in
    // read until the range is checked, so a refused number never reaches value.
    if (error != std::errc() || end != text.data() + text.size() || read < low || read > high) {
        return quoted + range;
    }
    value = read;
    return {};
}

std::string ReadScale(std::string_view name, std::string_view text, ScaleChoice& scale) {
    if (text == "fit") {
        scale.Fit = true;
        return {};
    }
    std::int32_t factor = 0;
    // ReadNumber's own reason is dropped because it would not mention fit: "0" fails the lower
    // bound of 1 and gets the fuller message instead.
    if (!ReadNumber(name, text, 1, LargestWindowScale, factor).empty()) {
        return std::string(name) + " '" + std::string(text) +
               "' must be fit or a whole number in 1.." + std::to_string(LargestWindowScale);
    }
    // Replacing the whole choice also clears a Fit set earlier.
    scale = ScaleChoice{false, factor};
    return {};
}

} // namespace

ChoiceKind PlayerChoiceKind(std::string_view name) {
    if (name == "reduce-flashing" || name == "no-history" || name == "data-counter") {
        return ChoiceKind::Flag;
    }
    if (name == "scale" || name == "volume") {
        return ChoiceKind::Valued;
    }
    return ChoiceKind::Unknown;
}

std::string SetPlayerChoice(std::string_view name, std::string_view value,
                            std::string_view shownName, PlayerOptions& options) {
    if (name == "reduce-flashing") {
        options.ReduceFlashing = true;
        return {};
    }
    if (name == "no-history") {
        options.History = false;
        return {};
    }
    if (name == "data-counter") {
        options.DataCounter = true;
        return {};
    }
    if (name == "scale") {
        return ReadScale(shownName, value, options.Scale);
    }
    if (name == "volume") {
        return ReadNumber(shownName, value, 0, FullVolume, options.Volume);
    }
    return "unknown choice '" + std::string(shownName) + "'";
}

} // namespace pokorina
