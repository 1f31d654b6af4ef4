// Finding a Japanese Gothic face among the fonts the system has installed.
#pragma once

#include <span>
#include <string>

namespace pokorina {

// the file of an installed Japanese Gothic face that draws every one of requiredCharacters,
// proportional faces preferred; empty when there is none
std::string FindJapaneseGothicFace(std::span<const char32_t> requiredCharacters);

} // namespace pokorina
