// With the platform started on an X display, an event sent over another connection to a window
// that has just been destroyed, as SDL's wakeup of a waiting thread can be, must not end the
// process. Prints "still running" and exits 0 when it survives.
#include "platform/Platform.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <exception>

int main() {
    try {
        const pokorina::PlatformSession platform;
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            std::fputs("no X display\n", stderr);
            return 2;
        }
        const Window window =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XDestroyWindow(display, window);
        XSync(display, False);
        XEvent wakeup{};
        wakeup.xclient.type = ClientMessage;
        wakeup.xclient.window = window;
        wakeup.xclient.format = 8;
        XSendEvent(display, window, False, NoEventMask, &wakeup);
        XSync(display, False); // the server's BadWindow arrives here
        XCloseDisplay(display);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    std::puts("still running");
    return 0;
}
