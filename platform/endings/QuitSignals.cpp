#include "platform/endings/QuitSignals.h"

#include <csignal>
#include <initializer_list>

#include <signal.h>

namespace pokorina::QuitSignals {

namespace {

// Written by the handler, read by the loop: the only thing a handler may safely touch.
volatile std::sig_atomic_t received = 0;

extern "C" void MarkReceived(int signal) {
    received = signal;
}

} // namespace

void Install() {
    struct sigaction action {};
    action.sa_handler = MarkReceived;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on: the loop looks at the mark between events anyway.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGPIPE}) {
        struct sigaction inherited {};
        // Whoever started the game with a signal ignored (nohup, a background job of a script)
        // wants it to go on through that signal.
        if (::sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) {
            continue;
        }
        ::sigaction(signal, &action, nullptr);
    }
}

int Received() {
    return received;
}

void Forget() {
    received = 0;
}

} // namespace pokorina::QuitSignals
