// The message loop on a headless window: keys reach the form between ticks, ticks run only
// while the window has the focus, and what is queued at the end is still handled.
#include "platform/Application.h"
#include "platform/Display.h"
#include "platform/ErrorBox.h"
#include "platform/Form.h"
#include "platform/TickSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace pokorina {
namespace {

class ApplicationLoop : public ::testing::Test {
  protected:
    void PushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = form.WindowId();
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    void PushFocus(bool gained) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = form.WindowId();
        event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&event);
    }

    Form form{"ポコリナ", 320, 240};
    Display display{DisplayBackend::Memory, nullptr, nullptr};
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

} // namespace
} // namespace pokorina
