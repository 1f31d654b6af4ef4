/*
 * Breaks a message into lines and places the icon, text and button around them. Widths come from
 * the caller's measure function, so no font is needed here. The text is cut at its line ends and
 * each paragraph is wrapped word by word; a line beyond the limit is the sign that the text was
 * too long, and makes the last kept line end in an ellipsis. The layout then follows from the
 * widest line and the number of lines.
 */
#include "platform/errorbox/ErrorBoxLayout.h"

#include "platform/text/Utf8Text.h"

#include <algorithm>
#include <string_view>

namespace pokorina {

namespace {

bool IsSpace(char32_t code) {
    return code == U' ' || code == U'\t' || code == U'\u3000';
}

std::string WithoutTrailingSpaces(std::string line) {
    for (;;) {
        if (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
            line.pop_back();
        } else if (line.ends_with("\u3000")) {
            // This space is several bytes in UTF-8 and must go as a whole, or a broken character
            // would remain.
            line.resize(line.size() - std::string_view("\u3000").size());
        } else {
            return line;
        }
    }
}

// Adds the lines of one paragraph (a text without line ends) to lines, stopping once there are
// more than lineLimit.
void WrapParagraph(std::string_view paragraph, int maxWidth, std::size_t lineLimit,
                   const TextMeasure& measure, std::vector<std::string>& lines) {
    // the words, each with the spaces after it
    const std::vector<Utf8Character> characters = Utf8Characters(paragraph);
    std::vector<std::string_view> pieces;
    std::size_t pieceBegin = 0;
    for (std::size_t i = 1; i < characters.size(); ++i) {
        // A piece starts at the first non-space after a space: "ab  cd" gives "ab  " and "cd".
        if (IsSpace(characters[i - 1].code) && !IsSpace(characters[i].code)) {
            pieces.push_back(paragraph.substr(pieceBegin, characters[i].begin - pieceBegin));
            pieceBegin = characters[i].begin;
        }
    }
    // An empty paragraph still gives one empty piece, and so an empty line, which keeps blank
    // lines in the text.
    pieces.push_back(paragraph.substr(pieceBegin));

    const auto fits = [&](const std::string& line) {
        // Spaces at the end do not count, since they are dropped if the line breaks there.
        return measure(WithoutTrailingSpaces(line)) <= maxWidth;
    };
    std::string line;
    const auto endLine = [&] {
        lines.push_back(WithoutTrailingSpaces(line));
        line.clear();
    };
    for (std::string_view piece : pieces) {
        if (lines.size() > lineLimit) {
            return;
        }
        if (fits(line + std::string(piece))) {
            line += piece;
            continue;
        }
        if (!line.empty()) {
            endLine();
        }
        if (fits(std::string(piece))) {
            line = piece;
            continue;
        }
        // The word is too wide even for a line of its own. A line takes at least one character,
        // however narrow maxWidth is, so every character finds a place.
        for (const Utf8Character& character : Utf8Characters(piece)) {
            const std::string_view glyph =
                piece.substr(character.begin, character.end - character.begin);
            if (!line.empty() && !fits(line + std::string(glyph))) {
                endLine();
                if (lines.size() > lineLimit) {
                    return;
                }
            }
            line += glyph;
        }
    }
    endLine();
}

} // namespace

std::vector<std::string> WrapText(const std::string& text, int maxWidth, int maxLines,
                                  const TextMeasure& measure) {
    std::string plain;
    // Line ends of the form CR LF become plain LF.
    std::remove_copy(text.begin(), text.end(), std::back_inserter(plain), '\r');
    // At least one line is kept, so lines.back() below has something to refer to.
    const auto lineLimit = static_cast<std::size_t>(std::max(maxLines, 1));
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = plain.find('\n', begin);
        // For the last paragraph end is npos, and substr stops at the end of the text.
        WrapParagraph(std::string_view(plain).substr(begin, end - begin), maxWidth, lineLimit,
                      measure, lines);
        if (end == std::string::npos || lines.size() > lineLimit) {
            break;
        }
        begin = end + 1;
    }
    if (lines.size() > lineLimit) {
        lines.resize(lineLimit);
        std::string& last = lines.back();
        while (!last.empty() && measure(last + "…") > maxWidth) {
            // Cuts a whole character, never part of its bytes, until the ellipsis fits too.
            last.resize(Utf8Characters(last).back().begin);
        }
        last = WithoutTrailingSpaces(last) + "…";
    }
    return lines;
}

ErrorBoxLayout LayOutErrorBox(const std::string& text, const std::string& caption, int lineHeight,
                              const TextMeasure& measure) {
    using M = ErrorBoxMetrics;
    ErrorBoxLayout layout;
    layout.lines = WrapText(text, M::MaxTextWidth, M::MaxLines, measure);
    layout.lineHeight = lineHeight;
    int textWidth = 0;
    for (const std::string& line : layout.lines) {
        textWidth = std::max(textWidth, measure(line));
    }
    const int textHeight = static_cast<int>(layout.lines.size()) * lineHeight;

    layout.icon = {M::Margin, M::Margin, M::IconSize, M::IconSize};
    layout.textX = M::Margin + M::IconSize + M::Margin;
    // A short text stands in the middle of the icon's height, a long one starts at its top.
    layout.textY = M::Margin + std::max(0, (M::IconSize - textHeight) / 2);
    // With a line height of 16, one line starts at y 20 and the icon's bottom, 44, decides; three
    // lines start at 12 and their end, 60, decides.
    const int contentsBottom = std::max(M::Margin + M::IconSize, layout.textY + textHeight);

    // The widest of three needs wins: a text 200 wide asks for 56 + 200 + 12 = 268, a caption 100
    // wide for 196, the button for 99. The button then starts at x 96.
    layout.width =
        std::max({layout.textX + textWidth + M::Margin, M::Margin + M::ButtonWidth + M::Margin,
                  measure(caption) + M::TitleBarButtons});
    layout.button = {(layout.width - M::ButtonWidth) / 2, contentsBottom + M::Margin,
                     M::ButtonWidth, M::ButtonHeight};
    layout.height = layout.button.y + M::ButtonHeight + M::Margin;
    return layout;
}

} // namespace pokorina
