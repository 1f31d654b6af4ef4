// Keys as the game reads them: 16-bit virtual-key codes and the modifier state.
#pragma once

#include <cstdint>

namespace pokorina {

using KeyCode = std::uint16_t;

enum : KeyCode {
    VK_RETURN = 13,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_F1 = 112,
    VK_F2 = 113,
    VK_F3 = 114,
    VK_F5 = 116,
    VK_F8 = 119,
};

// The modifiers held with a key, as a set of bits.
using ShiftState = std::uint8_t;
enum : ShiftState { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

} // namespace pokorina
