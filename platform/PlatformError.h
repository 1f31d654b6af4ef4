// An error raised by the platform (display, surfaces, fonts). Its text is what the error box
// shows to the player.
#pragma once

#include <stdexcept>
#include <string>

namespace pokorina {

class PlatformError : public std::runtime_error {
  public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace pokorina
