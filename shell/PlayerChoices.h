// The player's choices that both the command line and the settings file carry, by their names
// without dashes: which names there are, which take a value, and how each value is checked and
// set in PlayerOptions.
#pragma once

#include "shell/GameForm.h"

#include <string>
#include <string_view>

namespace pokorina {

enum class ChoiceKind {
    Unknown, // no choice has this name
    Flag,    // set by its name alone (reduce-flashing)
    Valued,  // set to a value (scale 2)
};

ChoiceKind PlayerChoiceKind(std::string_view name);

// sets the choice of this name (value empty for a flag) in options; when the value is refused,
// leaves options as they are and returns the one-line reason, naming the choice as shownName
std::string SetPlayerChoice(std::string_view name, std::string_view value,
                            std::string_view shownName, PlayerOptions& options);

} // namespace pokorina
