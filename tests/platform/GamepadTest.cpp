// Gamepads on a headless window, through SDL's virtual joysticks: each button sends the key
// it stands for (quitting is not among them), a pad plugged in while the game runs works at
// once, and unplugging one changes nothing for the game.
#include "platform/SdlAccess.h"
#include "platform/display/MemoryDisplay.h"
#include "platform/session/Application.h"
#include "platform/session/TickSource.h"
#include "platform/window/Form.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace pokorina {
namespace {

// A virtual game controller with every button and axis SDL knows, plugged in while it lives.
class VirtualPad {
  public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        const int device = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(device, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(device);
        EXPECT_NE(joystick_, nullptr) << SDL_GetError();
        id_ = SDL_JoystickInstanceID(joystick_);
    }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void Set(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void Unplug() {
        if (joystick_ == nullptr) {
            return;
        }
        const int device = DeviceIndex();
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(device);
    }
    // the game has opened this pad as a game controller
    bool OpenedByTheGame() const { return SDL_GameControllerFromInstanceID(id_) != nullptr; }

  private:
    int DeviceIndex() const {
        for (int device = 0; device < SDL_NumJoysticks(); ++device) {
            if (SDL_JoystickGetDeviceInstanceID(device) == id_) {
                return device;
            }
        }
        return -1;
    }

    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

class Gamepad : public ::testing::Test {
  protected:
    // SDL passes pad events only to a window with its keyboard focus, which a window of the
    // dummy video driver never gets.
    Gamepad() {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    ~Gamepad() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Runs the loop with the window focused; each tick takes the next step, and a step that
    // returns false is taken again at the next tick. The loop ends after the last step, or after
    // a minute, which fails.
    void RunSteps(std::vector<std::function<bool()>> steps) {
        SDL_Event focus{};
        focus.type = SDL_WINDOWEVENT;
        focus.window.windowID = SDL_GetWindowID(SdlAccess::WindowOf(form));
        focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        SDL_PushEvent(&focus);
        form.OnKeyDown = [&](KeyCode& key, ShiftState shift) {
            keys.push_back(key);
            EXPECT_EQ(shift, 0);
        };
        std::size_t next = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        ticks.Enabled = true;
        ticks.OnTimer = [&](int) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "a minute went by at step " << next;
                application.Terminate();
            } else if (next == steps.size()) {
                application.Terminate();
            } else if (steps[next]()) {
                ++next;
            }
        };
        application.Run(form, display, ticks);
    }

    // a button pressed at one tick and let go at the next
    static void AddPress(std::vector<std::function<bool()>>& steps,
                         const std::function<VirtualPad&()>& pad, SDL_GameControllerButton button) {
        steps.emplace_back([pad, button] {
            pad().Set(button, true);
            return true;
        });
        steps.emplace_back([pad, button] {
            pad().Set(button, false);
            return true;
        });
    }

    Form form{"ポコリナ", 320, 240};
    MemoryDisplay display{nullptr};
    TickSource ticks;
    Application application;
    std::vector<KeyCode> keys;
};

TEST_F(Gamepad, EachButtonSendsItsKeyAndNoneQuits) {
    VirtualPad pad;
    std::vector<std::function<bool()>> steps;
    steps.emplace_back([&] { return pad.OpenedByTheGame(); });
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
        AddPress(
            steps, [&]() -> VirtualPad& { return pad; },
            static_cast<SDL_GameControllerButton>(button));
    }
    RunSteps(steps);
    // in the order of SDL's buttons: A, Y, Back, Start, D-pad up, D-pad down
    EXPECT_EQ(keys, (std::vector<KeyCode>{VK_SPACE, VK_F3, VK_F1, VK_RETURN, VK_UP, VK_DOWN}));
}

TEST_F(Gamepad, APadPluggedInWhileTheGameRunsWorksAndUnpluggingChangesNothing) {
    VirtualPad first;
    std::optional<VirtualPad> second;
    const auto firstPad = [&]() -> VirtualPad& { return first; };
    const auto secondPad = [&]() -> VirtualPad& { return *second; };
    std::vector<std::function<bool()>> steps;
    steps.emplace_back([&] { return first.OpenedByTheGame(); });
    AddPress(steps, firstPad, SDL_CONTROLLER_BUTTON_A);
    steps.emplace_back([&] {
        second.emplace();
        return true;
    });
    steps.emplace_back([&] { return second->OpenedByTheGame(); });
    AddPress(steps, secondPad, SDL_CONTROLLER_BUTTON_BACK);
    steps.emplace_back([&] {
        first.Unplug();
        return true;
    });
    int ticksAfterTheUnplug = 0;
    steps.emplace_back([&] { return ++ticksAfterTheUnplug == 3; });
    AddPress(steps, secondPad, SDL_CONTROLLER_BUTTON_START);
    RunSteps(steps);
    EXPECT_EQ(keys, (std::vector<KeyCode>{VK_SPACE, VK_F1, VK_RETURN}))
        << "the pad plugged in later sends its keys, before and after the other is unplugged";
}

} // namespace
} // namespace pokorina
