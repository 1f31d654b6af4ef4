// The game's name: the caption of its window and of every error box.
#pragma once

#include "texts/PlayerTexts.h"

namespace pokorina {

inline constexpr const char* GameTitle = texts::GameTitle.data();

} // namespace pokorina
