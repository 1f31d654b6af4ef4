// Renders in memory, frame by frame, what the real game shows for a seed, a coin file and keys
// pressed between frames, for the web page's test to compare with the page frame for frame.
// Usage:
//   pokorina_render_frames SEED COIN_FILE OUT_DIR STEP...
// Each STEP is FRAME or FRAME:KEY[+KEY...], FRAME rising from step to step: the game ticks until
// it has shown FRAME frames, that frame is written to OUT_DIR/FRAME.ppm, then the keys are
// pressed in order, to be taken before the next tick, as the message loop takes them.
// KEY is one of Space Enter Escape Up Down Left Right F1 F3 F5.
#include "platform/errorbox/ErrorBox.h"
#include "shell/GameForm.h"
#include "tests/e2e/ShownFrame.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace pokorina;

struct Step {
    long frame = 0;
    std::vector<KeyCode> keys;
};

std::optional<KeyCode> KeyNamed(const std::string& name) {
    static const std::map<std::string, KeyCode> keys = {
        {"Space", VK_SPACE}, {"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Up", VK_UP},
        {"Down", VK_DOWN},   {"Left", VK_LEFT},    {"Right", VK_RIGHT},   {"F1", VK_F1},
        {"F3", VK_F3},       {"F5", VK_F5}};
    const auto found = keys.find(name);
    return found == keys.end() ? std::nullopt : std::optional<KeyCode>(found->second);
}

// The step written as FRAME[:KEY[+KEY...]], or nothing when it is not one.
std::optional<Step> ReadStep(const std::string& text) {
    Step step;
    const std::size_t colon = text.find(':');
    const std::string frame = text.substr(0, colon);
    char* end = nullptr;
    step.frame = std::strtol(frame.c_str(), &end, 10);
    if (frame.empty() || *end != '\0' || step.frame < 1) {
        return std::nullopt;
    }
    if (colon == std::string::npos) {
        return step;
    }
    std::istringstream names(text.substr(colon + 1));
    std::string name;
    while (std::getline(names, name, '+')) {
        const std::optional<KeyCode> key = KeyNamed(name);
        if (!key) {
            return std::nullopt;
        }
        step.keys.push_back(*key);
    }
    return step.keys.empty() ? std::nullopt : std::optional<Step>(step);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s SEED COIN_FILE OUT_DIR FRAME[:KEY[+KEY...]]...\n", argv[0]);
        return 2;
    }
    std::vector<Step> steps;
    for (int index = 4; index < argc; ++index) {
        const std::optional<Step> step = ReadStep(argv[index]);
        if (!step || (!steps.empty() && step->frame <= steps.back().frame)) {
            std::fprintf(stderr, "%s: not a step after the one before: %s\n", argv[0], argv[index]);
            return 2;
        }
        steps.push_back(*step);
    }
    ErrorBox::CaptureWith([](const std::string&) {});
    Application application;
    TForm1 form(application, InMemoryGame(argv[1], argv[2]));
    form.Show();
    // Every tick of a game that shows frames shows one; a game stuck without any is a fault.
    constexpr long TicksWithoutFrameAtMost = 100000;
    for (const Step& step : steps) {
        long ticksWithoutFrame = 0;
        while (form.Screen().FlipCount() < step.frame) {
            const long before = form.Screen().FlipCount();
            form.DXTimer1Timer(1);
            ticksWithoutFrame = form.Screen().FlipCount() == before ? ticksWithoutFrame + 1 : 0;
            if (ticksWithoutFrame > TicksWithoutFrameAtMost || application.Terminated()) {
                std::fprintf(stderr, "%s: the game shows no frame %ld\n", argv[0], step.frame);
                return 1;
            }
        }
        if (!WriteShownFrame(form,
                             std::string(argv[3]) + "/" + std::to_string(step.frame) + ".ppm")) {
            std::fprintf(stderr, "%s: cannot write frame %ld in %s\n", argv[0], step.frame,
                         argv[3]);
            return 1;
        }
        for (KeyCode key : step.keys) {
            form.FormKeyDown(key, 0);
        }
    }
    return 0;
}
