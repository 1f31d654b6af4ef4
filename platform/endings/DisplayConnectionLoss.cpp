#include "platform/endings/DisplayConnectionLoss.h"

#include "platform/errorbox/ErrorBox.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>
#include <utility>

#include <dlfcn.h>
#include <unistd.h>

namespace pokorina {

namespace {

// Xlib's I/O error handler takes the broken Display*; only its address passes here.
using IOErrorHandler = int (*)(void*);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);

struct ActiveWatch {
    std::function<void()> ending;
    std::thread::id gameThread;
};

ActiveWatch& Active() {
    static ActiveWatch active;
    return active;
}

// SDL loads Xlib itself at run time; the game reaches the same copy without linking it, so
// that builds for displays without X need nothing of it.
SetIOErrorHandler XlibSetter() {
#ifdef __EMSCRIPTEN__
    return nullptr; // a web page has no X connection
#else
    void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (xlib == nullptr) {
        return nullptr;
    }
    auto* setter = reinterpret_cast<SetIOErrorHandler>(::dlsym(xlib, "XSetIOErrorHandler"));
    ::dlclose(xlib); // the library stays loaded: SDL holds it
    return setter;
#endif
}

// Called by Xlib with the broken connection still locked: nothing here may call Xlib again.
extern "C" int EndOnLostConnection(void*) {
    ActiveWatch& active = Active();
    if (std::this_thread::get_id() != active.gameThread) {
        // Another thread noticed first. The game's thread notices too at its next look at the
        // display and ends the game; this thread must not touch the game meanwhile.
        for (;;) {
            ::pause();
        }
    }
    std::fputs("pokorina: the connection to the display was lost\n", stderr);
    try {
        active.ending();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pokorina: the coins could not be saved: %s\n",
                     ErrorBoxText(error.what()).c_str());
    } catch (...) {
        std::fputs("pokorina: the coins could not be saved\n", stderr);
    }
    // Xlib would exit() from here on: the other threads and the static objects would then be
    // torn down around a display that is gone.
    std::_Exit(1);
}

} // namespace

DisplayConnectionLossWatch::DisplayConnectionLossWatch(std::function<void()> ending) {
    const SetIOErrorHandler set = XlibSetter();
    if (set == nullptr) {
        return;
    }
    Active() = ActiveWatch{std::move(ending), std::this_thread::get_id()};
    previous_ = set(EndOnLostConnection);
}

DisplayConnectionLossWatch::~DisplayConnectionLossWatch() {
    if (previous_ == nullptr) {
        return;
    }
    if (const SetIOErrorHandler set = XlibSetter(); set != nullptr) {
        set(previous_);
    }
    Active() = ActiveWatch{};
}

} // namespace pokorina
