// The message loop on a headless window: keys reach the form between ticks, ticks run only
// while the window has the focus (and until the first frame, which comes with the window), what is
// queued when the game terminates itself is still handled, and a quit request (the close box,
// SDL_QUIT, a signal) ends the loop at once.
#include "platform/SdlAccess.h"
#include "platform/display/Display.h"
#include "platform/display/MemoryDisplay.h"
#include "platform/endings/QuitSignals.h"
#include "platform/errorbox/ErrorBox.h"
#include "platform/session/Application.h"
#include "platform/session/TickSource.h"
#include "platform/window/Form.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <unistd.h>

namespace pokorina {
namespace {

class ApplicationLoop : public ::testing::Test {
  protected:
    void PushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(SdlAccess::WindowOf(form));
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    void PushFocus(bool gained) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(SdlAccess::WindowOf(form));
        event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&event);
    }

    void PushWindowEvent(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(SdlAccess::WindowOf(form));
        event.window.event = what;
        SDL_PushEvent(&event);
    }
    void PushQuit() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }
    // events left in the queue (the loop's leftovers must not reach the next test)
    static int DropQueued() {
        SDL_PumpEvents();
        const int queued = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        return queued;
    }
    void TearDown() override { DropQueued(); }

    Form form{"ポコリナ", 320, 240};
    MemoryDisplay display{nullptr};
    TickSource ticks;
    Application application;
    std::vector<KeyCode> keys;
    int tickCount = 0;
};

TEST_F(ApplicationLoop, TicksOnlyWithTheFocusAndKeysBetweenThem) {
    ticks.Enabled = true;
    ticks.OnTimer = [&](int lagCount) {
        EXPECT_GE(lagCount, 1);
        ++tickCount;
        if (tickCount == 3) {
            PushFocus(false);
            PushKey(SDLK_SPACE);
        }
    };
    form.OnKeyDown = [&](KeyCode& key, ShiftState) {
        keys.push_back(key);
        if (key == VK_SPACE) {
            EXPECT_EQ(tickCount, 3) << "a key is handled between ticks";
            PushKey(SDLK_ESCAPE);
            PushKey(SDLK_F1);
        }
        if (key == VK_ESCAPE) {
            application.Terminate();
        }
    };
    PushFocus(true);
    application.Run(form, display, ticks);
    EXPECT_EQ(tickCount, 3) << "no tick after the focus went away";
    EXPECT_EQ(keys, (std::vector<KeyCode>{VK_SPACE, VK_ESCAPE, VK_F1}))
        << "the key queued before the end is still handled";
}

TEST_F(ApplicationLoop, TicksGoOnWithoutTheFocusUntilTheFirstFrameIsShown) {
    display.Initialize();
    ticks.Enabled = true;
    ticks.OnTimer = [&](int) {
        ++tickCount;
        if (tickCount == 2) {
            display.Flip(); // the first frame
            PushKey(SDLK_F2);
        }
        if (tickCount == 4) {
            application.Terminate();
        }
    };
    int ticksAtTheKey = -1;
    form.OnKeyDown = [&](KeyCode&, ShiftState) {
        ticksAtTheKey = tickCount;
        PushFocus(true);
    };
    // A loop that waited for the focus before the first frame would wait for good: a quit after
    // a minute ends it rather than the test.
    std::promise<void> ended;
    std::thread watchdog([&, done = ended.get_future()] {
        if (done.wait_for(std::chrono::minutes(1)) == std::future_status::timeout) {
            PushQuit();
        }
    });
    application.Run(form, display, ticks);
    ended.set_value();
    watchdog.join();
    EXPECT_EQ(ticksAtTheKey, 2) << "the window's first frame does not wait for the focus";
    EXPECT_EQ(tickCount, 4);
}

TEST_F(ApplicationLoop, AnErrorInATickIsShownAndTheLoopGoesOn) {
    ticks.Enabled = true;
    ticks.OnTimer = [&](int) {
        ++tickCount;
        if (tickCount == 1) {
            throw std::runtime_error("I/O エラー (32)");
        }
        application.Terminate();
    };
    std::vector<std::string> shown;
    ErrorBox::CaptureWith([&](const std::string& text) { shown.push_back(text); });
    PushFocus(true);
    application.Run(form, display, ticks);
    ErrorBox::CaptureWith({});
    EXPECT_EQ(shown, std::vector<std::string>{"I/O エラー (32)"});
    EXPECT_EQ(tickCount, 2);
}

// The quit signals caught for one test, and the default actions back afterwards.
class CaughtQuitSignals {
  public:
    CaughtQuitSignals() { QuitSignals::Install(); }
    ~CaughtQuitSignals() {
        for (const int signal : {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGPIPE}) {
            std::signal(signal, SIG_DFL);
        }
        QuitSignals::Forget();
    }
    CaughtQuitSignals(const CaughtQuitSignals&) = delete;
    CaughtQuitSignals& operator=(const CaughtQuitSignals&) = delete;
};

TEST_F(ApplicationLoop, AQuitRequestEndsTheLoopAfterTheKeyInHandWhateverIsQueued) {
    const CaughtQuitSignals signals;
    struct Case {
        std::string name;
        std::function<void()> request;
    };
    for (const Case& c : {
             Case{"close box", [this] { PushWindowEvent(SDL_WINDOWEVENT_CLOSE); }},
             Case{"SDL_QUIT", [this] { PushQuit(); }},
             Case{"SIGHUP", [] { std::raise(SIGHUP); }},
             Case{"SIGTERM", [] { std::raise(SIGTERM); }},
             Case{"SIGINT", [] { std::raise(SIGINT); }},
             Case{"SIGQUIT", [] { std::raise(SIGQUIT); }},
             Case{"SIGPIPE", [] { std::raise(SIGPIPE); }},
         }) {
        SCOPED_TRACE(c.name);
        Application loop;
        keys.clear();
        tickCount = 0;
        ticks.Enabled = true;
        ticks.OnTimer = [&](int) {
            if (++tickCount == 1) {
                for (int i = 0; i < 100; ++i) {
                    PushKey(SDLK_SPACE);
                }
            }
        };
        form.OnKeyDown = [&](KeyCode& key, ShiftState) {
            keys.push_back(key);
            if (keys.size() == 1) {
                c.request();
            }
        };
        PushFocus(true);
        loop.Run(form, display, ticks);
        EXPECT_TRUE(loop.Terminated());
        EXPECT_EQ(keys.size(), 1u) << "keys queued behind the request were handled";
        EXPECT_EQ(tickCount, 1);
        EXPECT_GE(DropQueued(), 99);
        QuitSignals::Forget();
    }
}

// Taking an event reads what the display has sent since the queue was last worked through; a
// request read then leaves the event taken unhandled, although it was queued before it.
TEST_F(ApplicationLoop, ARequestReadWhileTakingAnEventLeavesThatEventUnhandled) {
    const CaughtQuitSignals signals;
    // SDL marks each such reading by queueing a poll sentinel: once armed, a signal comes with
    // the next one.
    static std::atomic<bool> armed;
    struct SignalAtTheNextReading {
        SignalAtTheNextReading() { SDL_AddEventWatch(Watch, nullptr); }
        ~SignalAtTheNextReading() { SDL_DelEventWatch(Watch, nullptr); }
        SignalAtTheNextReading(const SignalAtTheNextReading&) = delete;
        SignalAtTheNextReading& operator=(const SignalAtTheNextReading&) = delete;
        static int Watch(void*, SDL_Event* event) {
            if (event->type == SDL_POLLSENTINEL && armed.exchange(false)) {
                std::raise(SIGTERM);
            }
            return 1;
        }
    };
    const SignalAtTheNextReading signal;
    struct Case {
        std::string name;
        bool ticking; // the loop takes events without waiting between ticks
    };
    for (const Case& c : {Case{"waiting for events", false}, Case{"ticking", true}}) {
        SCOPED_TRACE(c.name);
        Application loop;
        keys.clear();
        tickCount = 0;
        ticks.Enabled = c.ticking;
        ticks.OnTimer = [&](int) {
            if (++tickCount == 1) {
                PushKey(SDLK_SPACE);
                armed = true;
            }
        };
        form.OnKeyDown = [&](KeyCode& key, ShiftState) { keys.push_back(key); };
        if (c.ticking) {
            PushFocus(true);
        } else {
            PushKey(SDLK_SPACE);
            armed = true;
        }
        loop.Run(form, display, ticks);
        EXPECT_EQ(QuitSignals::Received(), SIGTERM);
        EXPECT_TRUE(keys.empty()) << "the key taken with the request was handled";
        EXPECT_EQ(tickCount, c.ticking ? 1 : 0);
        DropQueued();
        QuitSignals::Forget();
    }
}

TEST_F(ApplicationLoop, TerminateHandlesWhatWasQueuedBeforeItUnlessTheCloseBoxComes) {
    struct Case {
        std::string name;
        bool closeBoxAtF1;
        std::vector<KeyCode> handled;
    };
    for (const Case& c : {
             Case{"nothing comes", false, {VK_ESCAPE, VK_F1, VK_F3}},
             Case{"the close box comes", true, {VK_ESCAPE, VK_F1}},
         }) {
        SCOPED_TRACE(c.name);
        Application loop;
        keys.clear();
        form.OnKeyDown = [&](KeyCode& key, ShiftState) {
            keys.push_back(key);
            if (key == VK_ESCAPE) {
                PushKey(SDLK_F1);
                PushKey(SDLK_F3);
                loop.Terminate();
            }
            if (key == VK_F1) {
                // a key pressed after the end began is not handled
                PushKey(SDLK_F5);
                if (c.closeBoxAtF1) {
                    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
                }
            }
        };
        PushKey(SDLK_ESCAPE);
        loop.Run(form, display, ticks);
        EXPECT_EQ(keys, c.handled);
        DropQueued();
    }
}

TEST_F(ApplicationLoop, ASignalEndsALoopThatWaitsWithoutTicking) {
    const CaughtQuitSignals signals;
    std::promise<void> waiting;
    std::thread sender([future = waiting.get_future()]() mutable {
        future.wait();
        ::kill(::getpid(), SIGHUP);
    });
    form.OnKeyDown = [&](KeyCode& key, ShiftState) {
        keys.push_back(key);
        waiting.set_value(); // from here on the loop has nothing to do but wait
    };
    PushKey(SDLK_SPACE);
    application.Run(form, display, ticks);
    sender.join();
    EXPECT_EQ(keys, std::vector<KeyCode>{VK_SPACE});
    EXPECT_EQ(QuitSignals::Received(), SIGHUP);
}

} // namespace
} // namespace pokorina
