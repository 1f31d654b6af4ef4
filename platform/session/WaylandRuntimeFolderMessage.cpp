#include "platform/session/WaylandRuntimeFolderMessage.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace pokorina {

// a page has no Wayland library: nothing to pass over there
#ifndef __EMSCRIPTEN__
namespace {

bool RuntimeFolderIsUsable() {
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    struct stat status {};
    return folder != nullptr && *folder != '\0' && ::stat(folder, &status) == 0 &&
           S_ISDIR(status.st_mode);
}

extern "C" void FilterWaylandMessage(const char* format, std::va_list arguments) {
    char text[1024];
    std::vsnprintf(text, sizeof text, format, arguments);
    if (std::string_view(text).find("XDG_RUNTIME_DIR is invalid") != std::string_view::npos) {
        return;
    }
    std::fputs(text, stderr);
}

} // namespace
#endif

void PassOverWaylandRuntimeFolderMessage() {
#ifndef __EMSCRIPTEN__
    if (RuntimeFolderIsUsable()) {
        return;
    }
    // The library stays loaded for the run (SDL opens the same one), so the filter stays set.
    void* wayland = ::dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
    if (wayland == nullptr) {
        return;
    }
    using LogHandler = void (*)(const char*, std::va_list);
    auto* setHandler =
        reinterpret_cast<void (*)(LogHandler)>(::dlsym(wayland, "wl_log_set_handler_client"));
    if (setHandler != nullptr) {
        setHandler(FilterWaylandMessage);
    }
#endif
}

} // namespace pokorina
