/*
 * Asks fontconfig for its best match to a few queries, from a named family to any Japanese face,
 * and returns the file of the first match that has all the required characters.
 */
#include "platform/text/FontSearch.h"

#include <fontconfig/fontconfig.h>

namespace pokorina {

std::string FindJapaneseGothicFace(std::span<const char32_t> requiredCharacters) {
    if (FcInit() == FcFalse) {
        return {};
    }
    FcCharSet* needed = FcCharSetCreate();
    for (char32_t character : requiredCharacters) {
        FcCharSetAddChar(needed, static_cast<FcChar32>(character));
    }
    std::string found;
    for (const char* query : {"IPAPGothic", ":lang=ja:spacing=proportional", ":lang=ja"}) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // A match is only the closest installed font and may be of another family or lack
        // characters, hence the subset test below.
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (match == nullptr) {
            continue;
        }
        FcCharSet* available = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &available) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcCharSetIsSubset(needed, available) == FcTrue) {
            // The file name belongs to the match pattern, so it is copied before the pattern is
            // destroyed.
            found = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
        if (!found.empty()) {
            break;
        }
    }
    FcCharSetDestroy(needed);
    return found;
}

} // namespace pokorina
