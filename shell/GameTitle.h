// The game's name: the caption of its window and of every error box.
#pragma once

namespace pokorina {

inline constexpr const char* GameTitle = "ポコリナ";

} // namespace pokorina
