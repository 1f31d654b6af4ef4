// The page carries its one face at the packaged face's own path; there is nothing else to
// search for.
#include "platform/text/FontSearch.h"

namespace pokorina {

std::string FindJapaneseGothicFace(std::span<const char32_t>) {
    return {};
}

} // namespace pokorina
