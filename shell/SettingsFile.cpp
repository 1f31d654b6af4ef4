/*
 * Turns the settings file into FormOptions plus a list of problems. ReadSettingsFile loads the
 * whole text and passes it to ParseSettings, which strips each line of its comment and blanks and
 * gives what is left to ReadSettingsLine. That splits name from value, checks that the two belong
 * together and leaves the value itself to SetPlayerChoice. A bad line adds a problem and reading
 * goes on, so the good lines around it still count.
 */
#include "shell/SettingsFile.h"

#include "shell/PlayerChoices.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pokorina {

namespace {

constexpr std::string_view Blanks = " \t";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// takes one line's choice into options, or says why it cannot
std::string ReadSettingsLine(std::string_view line, FormOptions& options) {
    // The name ends at the first blank or equals sign. For "volume = 40" the rest is " = 40",
    // trimmed to "= 40", and dropping the sign and trimming again leaves "40".
    const std::size_t end = line.find_first_of(" \t=");
    const std::string_view name = line.substr(0, end);
    std::string_view value;
    bool hasValue = false;
    if (end != std::string_view::npos) {
        value = Trimmed(line.substr(end));
        // A bare equals sign counts as a value. So "scale=" passes the check below and is refused
        // by SetPlayerChoice for its empty value, and "no-history=" is refused as a flag given a
        // value.
        hasValue = value.starts_with('=') || !value.empty();
        if (value.starts_with('=')) {
            value = Trimmed(value.substr(1));
        }
    }
    const std::string quoted = "'" + std::string(name) + "'";
    switch (PlayerChoiceKind(name)) {
    case ChoiceKind::Unknown:
        return "unknown setting " + quoted +
               (name.starts_with('-') ? " (settings are named without dashes)" : "");
    case ChoiceKind::Flag:
        if (hasValue) {
            return std::string(name) + " takes no value";
        }
        break;
    case ChoiceKind::Valued:
        if (!hasValue) {
            return std::string(name) + " needs a value";
        }
        break;
    }
    return SetPlayerChoice(name, value, name, options.Player);
}

} // namespace

PlayerSettings ParseSettings(std::string_view text) {
    PlayerSettings settings;
    std::int32_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its newline. It needs its own case because npos + 1 wraps to 0,
        // which would hand back the same text and loop forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // The comment is cut before trimming, so "scale 2 # big" becomes "scale 2" without the
        // blank that stood before the #.
        line = Trimmed(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        // All lines write into the same options, so a repeated name takes its last accepted value:
        // "volume 40" followed by "volume x" stays at 40 and reports the second line.
        std::string reason = ReadSettingsLine(line, settings.Options);
        if (!reason.empty()) {
            settings.Problems.push_back({number, std::move(reason)});
        }
    }
    return settings;
}

std::filesystem::path SettingsFileLocation(const char* configHome, const char* home) {
    std::filesystem::path folder;
    if (configHome != nullptr && std::filesystem::path(configHome).is_absolute()) {
        folder = configHome;
    } else if (home != nullptr && *home != '\0') {
        folder = std::filesystem::path(home) / ".config";
    } else {
        return {};
    }
    return folder / "pokorina" / "pokorina.conf";
}

std::string DescribeSettingsProblem(const std::filesystem::path& path,
                                    const SettingsProblem& problem) {
    const std::string where =
        problem.Line > 0 ? path.string() + ":" + std::to_string(problem.Line) : path.string();
    return where + ": " + problem.Reason;
}

PlayerSettings ReadSettingsFile(const std::filesystem::path& path) {
    PlayerSettings unread;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        if (errno != ENOENT) {
            unread.Problems.push_back({0, std::string("cannot be read: ") + std::strerror(errno)});
        }
        return unread;
    }
    std::string text;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, count);
    }
    const bool failed = std::ferror(file) != 0;
    // Kept before fclose, which may change errno.
    const int cause = errno;
    std::fclose(file);
    if (failed) {
        unread.Problems.push_back({0, std::string("cannot be read: ") + std::strerror(cause)});
        return unread;
    }
    // Reached only after a complete read; a read that broke off midway returns above, so half a
    // file is never applied.
    return ParseSettings(text);
}

} // namespace pokorina
