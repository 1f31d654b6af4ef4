#include "platform/window/WindowName.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#include <X11/Xutil.h>
#include <dlfcn.h>
#endif

namespace pokorina {

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)

namespace {

// Xlib's own functions, from the copy SDL has loaded: the game links no Xlib of its own.
using TextListToProperty = int (*)(Display*, char**, int, XICCEncodingStyle, XTextProperty*);
using SetName = void (*)(Display*, Window, XTextProperty*);
using Free = int (*)(void*);

struct Xlib {
    TextListToProperty textListToProperty = nullptr;
    SetName setName = nullptr;
    Free free = nullptr;
};

Xlib LoadedXlib() {
    Xlib xlib;
    void* library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) {
        return xlib;
    }
    xlib.textListToProperty =
        reinterpret_cast<TextListToProperty>(::dlsym(library, "Xutf8TextListToTextProperty"));
    xlib.setName = reinterpret_cast<SetName>(::dlsym(library, "XSetWMName"));
    xlib.free = reinterpret_cast<Free>(::dlsym(library, "XFree"));
    ::dlclose(library); // the library stays loaded: SDL holds it
    return xlib;
}

} // namespace

void WriteLegacyWindowName(SDL_Window* window, const std::string& title) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    static const Xlib xlib = LoadedXlib();
    if (xlib.textListToProperty == nullptr || xlib.setName == nullptr || xlib.free == nullptr) {
        return;
    }
    std::string text = title;
    char* list[] = {text.data()};
    XTextProperty property{};
    // Success only when every character could be encoded; else WM_NAME stays as SDL wrote it.
    if (xlib.textListToProperty(info.info.x11.display, list, 1, XCompoundTextStyle, &property) !=
        Success) {
        if (property.value != nullptr) {
            xlib.free(property.value);
        }
        return;
    }
    xlib.setName(info.info.x11.display, info.info.x11.window, &property);
    xlib.free(property.value);
}

#else

void WriteLegacyWindowName(SDL_Window* /*window*/, const std::string& /*title*/) {}

#endif

} // namespace pokorina
