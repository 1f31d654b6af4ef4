// The one place that knows every kind of display.
#include "platform/PlatformError.h"
#include "platform/display/Display.h"
#include "platform/display/DrawingFreeDisplay.h"
#include "platform/display/MemoryDisplay.h"
#include "platform/display/WindowDisplay.h"

namespace pokorina {

// Memory ignores the form, and drawing-free ignores both arguments.
std::unique_ptr<Display> MakeDisplay(DisplayBackend backend, FontLibrary* fonts, Form* form) {
    switch (backend) {
    case DisplayBackend::Memory:
        return std::make_unique<MemoryDisplay>(fonts);
    case DisplayBackend::DrawingFree:
        return std::make_unique<DrawingFreeDisplay>();
    case DisplayBackend::Window:
        break;
    }
    // Only the window kind leaves the switch by its break, so the form is checked here, before it
    // is dereferenced; fonts are passed on unchecked, since a display accepts null for them.
    if (form == nullptr) {
        throw PlatformError("A window display needs its form");
    }
    return std::make_unique<WindowDisplay>(fonts, *form);
}

} // namespace pokorina
