/*
 * Decodes UTF-8 in one forward pass, taking each sequence's length from its lead byte.
 */
#include "platform/text/Utf8Text.h"

namespace pokorina {

std::vector<Utf8Character> Utf8Characters(std::string_view text) {
    std::vector<Utf8Character> characters;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80u              ? 1
                                   : (lead & 0xE0u) == 0xC0u ? 2
                                   : (lead & 0xF0u) == 0xE0u ? 3
                                   : (lead & 0xF8u) == 0xF0u ? 4
                                                             : 0;
        // The mask drops the length bits: for E3 81 82 the length is 3, 0x7F >> 3 is 0x0F, and the
        // code grows from 3 to 0xC1 to 0x3042.
        char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        bool wellFormed = length != 0 && at + length <= text.size();
        for (std::size_t i = 1; wellFormed && i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            wellFormed = (next & 0xC0u) == 0x80u;
            code = (code << 6u) | (next & 0x3Fu);
        }
        // A failed sequence gives up only its first byte, so the bytes after it are tried again as
        // leads.
        const std::size_t taken = wellFormed ? length : 1;
        characters.push_back({wellFormed ? code : U'\uFFFD', at, at + taken});
        at += taken;
    }
    return characters;
}

} // namespace pokorina
