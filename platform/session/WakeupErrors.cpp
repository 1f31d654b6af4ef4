#include "platform/session/WakeupErrors.h"

#ifndef __EMSCRIPTEN__
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <dlfcn.h>
#endif

namespace pokorina {

#ifdef __EMSCRIPTEN__

void IgnoreWakeupsOfDestroyedWindows() {} // a web page has no X connection

#else

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

ErrorHandler previousHandler = nullptr;

extern "C" int IgnoreStaleWakeup(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;
    }
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

} // namespace

void IgnoreWakeupsOfDestroyedWindows() {
    // SDL loads Xlib itself at run time; the game reaches the same copy without linking it.
    void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (xlib == nullptr) {
        return;
    }
    auto* set = reinterpret_cast<SetErrorHandler>(::dlsym(xlib, "XSetErrorHandler"));
    ::dlclose(xlib); // the library stays loaded: SDL holds it
    if (set == nullptr) {
        return;
    }
    const ErrorHandler previous = set(IgnoreStaleWakeup);
    if (previous != IgnoreStaleWakeup) {
        previousHandler = previous;
    }
}

#endif

} // namespace pokorina
