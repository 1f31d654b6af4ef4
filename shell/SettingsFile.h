// The player's settings file, pokorina.conf: the choices of the command line kept for every
// start, one a line by its name without the dashes ("scale 2", "volume=40",
// "reduce-flashing"); a # starts a comment to the end of its line, and blank lines are passed
// over. A line that cannot be read is reported with its number and leaves its choice as it
// was.
#pragma once

#include "shell/GameForm.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pokorina {

// one line of the file that was not taken, numbered from 1; 0 for the file as a whole
struct SettingsProblem {
    std::int32_t Line = 0;
    std::string Reason;
};

struct PlayerSettings {
    FormOptions Options;
    std::vector<SettingsProblem> Problems;
};

// the choices of a settings file's text, over FormOptions' defaults
PlayerSettings ParseSettings(std::string_view text);

// $XDG_CONFIG_HOME/pokorina/pokorina.conf, or $HOME/.config/pokorina/pokorina.conf when
// XDG_CONFIG_HOME is unset, empty or not an absolute path; empty when neither is known. Either
// argument may be null.
std::filesystem::path SettingsFileLocation(const char* configHome, const char* home);

// the settings of the file at path: FormOptions' defaults when it does not exist (or path is
// empty), a problem on line 0 when it exists but cannot be read
PlayerSettings ReadSettingsFile(const std::filesystem::path& path);

// the line that reports a problem: "PATH:LINE: reason", or "PATH: reason" for the whole file
std::string DescribeSettingsProblem(const std::filesystem::path& path,
                                    const SettingsProblem& problem);

} // namespace pokorina
