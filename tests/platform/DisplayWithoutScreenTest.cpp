// A display whose screen connection broke is finalised without its screen: the finalise handler
// (the coin file's save) runs once, only if the initialise handler ran, and never again.
#include "platform/display/DrawingFreeDisplay.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pokorina {
namespace {

TEST(DisplayWithoutScreen, FiresTheFinaliseHandlerOnceAndOnlyAfterAnInitialise) {
    struct Case {
        std::string name;
        std::function<void(Display&)> before;
        int finalisesBefore;
    };
    for (const Case& c : {
             Case{"never initialised", [](Display&) {}, 0},
             Case{"initialised", [](Display& d) { d.Initialize(); }, 0},
             Case{"finalised already",
                  [](Display& d) {
                      d.Initialize();
                      d.Finalize();
                  },
                  1},
         }) {
        SCOPED_TRACE(c.name);
        DrawingFreeDisplay display;
        int finalises = 0;
        display.OnFinalize = [&] { ++finalises; };
        c.before(display);
        ASSERT_EQ(finalises, c.finalisesBefore);
        const bool wasInitialised = display.Initialized();

        display.FinalizeWithoutScreen();
        EXPECT_EQ(finalises, wasInitialised ? 1 : c.finalisesBefore);
        EXPECT_FALSE(display.Initialized());
        display.FinalizeWithoutScreen();
        display.Finalize();
        EXPECT_EQ(finalises, wasInitialised ? 1 : c.finalisesBefore) << "a second save";
    }
}

} // namespace
} // namespace pokorina
