// A tick's frame build: its draws wait for the flip, which carries them out, or leaves them out
// when they repeat the last frame's; what makes a frame build again; reads that see the draws
// still waiting.
#include "platform/SdlAccess.h"
#include "platform/display/Display.h"
#include "platform/display/DrawingFreeDisplay.h"
#include "platform/display/FrameObserver.h"
#include "platform/display/MemoryDisplay.h"
#include "platform/surfaces/Palette.h"
#include "platform/surfaces/Surface.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextCanvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace pokorina {
namespace {

// The colour that the keyed pictures leave out. They also hold clWhite, so each has pixels that
// hide what lies beneath and pixels that let it show.
constexpr ColourValue keyColour = clBlack;

// A memory display whose 8-bit palette a test can change, as a restore does.
class RecolourableDisplay : public MemoryDisplay {
  public:
    using MemoryDisplay::MemoryDisplay;

    // the palette as it is, but for one entry no text or picture uses
    void ChangeAnUnusedColour() {
        // SetColours takes a whole table, so the present colours are read back first. Entries
        // other than 100 keep their values, and the pixels already on the back surface keep their
        // look: only the fact of the change can make the next frame build or present again.
        const SDL_Palette* colours = SdlAccess::ColoursOf(*SharedPalette());
        ColourTable table{};
        for (int i = 0; i < 256; ++i) {
            table[static_cast<std::size_t>(i)] = {colours->colors[i].r, colours->colors[i].g,
                                                  colours->colors[i].b};
        }
        table[100] = {1, 2, 3};
        SharedPalette()->SetColours(table);
    }
};

// What a frame draws, as far as the cases change it.
struct Scene {
    std::string text = "COIN:300";
    ColourValue textColour = clYellow;
    bool copyFromItself = false;
    ColourValue dot = clYellow; // one pixel of its own
    int opaqueX = 60;           // where the opaque picture goes
};

// The aqua square covers columns and rows 5 to 14 whatever the colour around it, so a copy put at
// 60,40 shows the colour at 61,41 and aqua at 66,46. That lets a single pixel tell where a copy
// landed.
void PaintPicture(Surface& picture, ColourValue colour) {
    picture.Fill(colour);
    picture.FillRect({5, 5, 10, 10}, clAqua);
}

// A display at a depth and the pictures a frame copies from, made in its format.
struct Rig {
    // The observer and the depth are set before Initialize, so the first back surface has the
    // case's depth and the counts start with the first frame. The pictures come after it, because
    // CreateSurface makes them in the display's format.
    Rig(FontLibrary& fontLibrary, PixelDepth depth) : fonts(fontLibrary), display(&fontLibrary) {
        display.Observer = &frames;
        display.MemoryDepth = depth;
        display.Initialize();
        opaque = display.CreateSurface(40, 30);
        PaintPicture(opaque, clRed);
        keyed = display.CreateSurface(40, 30);
        keyed.Fill(keyColour);
        keyed.FillRect({10, 5, 20, 20}, clWhite);
        keyed.SetColourKey(true, keyColour);
    }

    // Only a reference is held, so the tests declare their FontLibrary before the Rig, and it
    // outlives the display that was given its address.
    FontLibrary& fonts;
    // Declared before the display, which holds a pointer to it, so that it is destroyed after the
    // display. Keep this order.
    FrameObserver frames;
    RecolourableDisplay display;
    Surface opaque;
    Surface keyed;
    Scene scene;
};

// The frame's draws onto a surface, of every kind the game draws.
void DrawScene(const Rig& rig, Surface& target, TextCanvas& canvas) {
    // Covers the whole target, so nothing of an earlier frame can show through a scene that is
    // drawn correctly.
    target.Fill(clBlue);
    target.FillRect({10, 10, 50, 20}, clPurple);
    target.CopyFrom(rig.opaque, {0, 0, 40, 30}, rig.scene.opaqueX, 40, false);
    // Drawn after the opaque picture, which fills columns 60 to 99. When opaqueX is 64 that
    // picture reaches column 103, and the key-coloured edge of this one, starting at column 100,
    // must let it show.
    target.CopyFrom(rig.keyed, {0, 0, 40, 30}, 100, 40, true);
    if (rig.scene.copyFromItself) {
        // The source spans both pictures just drawn, columns 60 to 139, and lands 140 columns to
        // the right, so it is right only if those copies have already reached the pixels.
        target.CopyFrom(target, {60, 40, 80, 30}, 200, 40, false);
    }
    target.FillRect({300, 220, 1, 1}, rig.scene.dot);
    canvas.FontSize = 12;
    canvas.Brush = bsSolid;
    canvas.BrushColour = clRed;
    canvas.FontColour = rig.scene.textColour;
    canvas.TextOut(5, 100, rig.scene.text);
    // The second text has no background of its own, so its result depends on the blue fill beneath
    // it, unlike the first, which paints a red box.
    canvas.Brush = bsClear;
    canvas.FontColour = clWhite;
    canvas.TextOut(5, 130, rig.scene.text);
    canvas.Release();
}

// one tick's frame: its build, then the flip
void PlayFrame(Rig& rig) {
    // The guard needs its name: an unnamed temporary would be destroyed at the end of this line,
    // and the build would end before the first draw. The flip comes while it still lives.
    const FrameBuild frame(rig.display);
    DrawScene(rig, rig.display.BackSurface(), rig.display.Canvas());
    rig.display.Flip();
}

struct Point {
    int x;
    int y;
};

// Every pixel of the back surface against the same draws carried out at once on a surface of
// the display's format, but for one pixel when asked.
void ExpectTheSceneDrawnAtOnce(Rig& rig, const std::string& what, Point except = {-1, -1}) {
    Surface direct = rig.display.CreateSurface(Display::SurfaceWidth, Display::SurfaceHeight);
    // Uses the rig's own font library, so both texts are made from the same fonts and a difference
    // comes from the build alone.
    TextCanvas canvas(direct, &rig.fonts);
    DrawScene(rig, direct, canvas);
    const Surface& back = rig.display.BackSurface();
    for (int y = 0; y < Display::SurfaceHeight; ++y) {
        for (int x = 0; x < Display::SurfaceWidth; ++x) {
            if ((x != except.x || y != except.y) && back.PixelAt(x, y) != direct.PixelAt(x, y)) {
                ADD_FAILURE() << what << ": pixel " << x << "," << y << " differs";
                return;
            }
        }
    }
}

// Plays the same frame three times at each depth: the first is built and the other two count as
// repeats, which gives 1 built, 2 repeated and 3 flips.
TEST(FrameBuild, ARepeatedFrameIsLeftOutAndShowsWhatItsDrawsShowAtEveryDepth) {
    FontLibrary fonts;
    for (PixelDepth depth : {PixelDepth::Bits32, PixelDepth::Bits16, PixelDepth::Bits8}) {
        SCOPED_TRACE(static_cast<int>(depth));
        Rig rig(fonts, depth);
        PlayFrame(rig);
        EXPECT_EQ(rig.frames.FramesBuilt(), 1);
        EXPECT_EQ(rig.frames.FramesRepeated(), 0);
        ExpectTheSceneDrawnAtOnce(rig, "the first frame");

        PlayFrame(rig);
        PlayFrame(rig);
        EXPECT_EQ(rig.frames.FramesBuilt(), 1);
        EXPECT_EQ(rig.frames.FramesRepeated(), 2);
        EXPECT_EQ(rig.display.FlipCount(), 3) << "a repeat is presented all the same";
        ExpectTheSceneDrawnAtOnce(rig, "a repeated frame");
        const Surface& back = rig.display.BackSurface();
        // Fixed colours guard against both surfaces being wrong in the same way. The keyed picture
        // lies at 100,40, so 111,46 is its pixel 11,6, inside the white square, while 101,41 is
        // its pixel 1,1, which holds the key and leaves the blue fill showing.
        EXPECT_EQ(back.PixelAt(0, 0), RgbOf(clBlue));
        EXPECT_EQ(back.PixelAt(61, 41), RgbOf(clRed)) << "the opaque copy";
        EXPECT_EQ(back.PixelAt(66, 46), RgbOf(clAqua));
        EXPECT_EQ(back.PixelAt(111, 46), RgbOf(clWhite)) << "the keyed copy";
        EXPECT_EQ(back.PixelAt(101, 41), RgbOf(clBlue)) << "its key colour left out";
    }
}

// The change runs between two frames, outside any build, on a rig that has already shown the same
// frame twice.
struct ChangeCase {
    const char* name;
    PixelDepth depth;
    std::function<void(Rig&)> change;
};

TEST(FrameBuild, EachChangeSinceTheLastFrameMakesTheNextBuildAgain) {
    const ChangeCase cases[] = {
        {"a picture drawn from is drawn anew (reel strips rendered again)", PixelDepth::Bits32,
         [](Rig& rig) { PaintPicture(rig.opaque, clWhite); }},
        {"a picture drawn from made again with the same pixels", PixelDepth::Bits32,
         [](Rig& rig) {
             // The new picture has the same size and pixels as the old one, so the frame would
             // look the same. The case asks for a build all the same: a picture made again counts
             // as a change without its pixels being compared.
             rig.opaque = rig.display.CreateSurface(40, 30);
             PaintPicture(rig.opaque, clRed);
         }},
        {"a picture's colour key let go", PixelDepth::Bits32,
         [](Rig& rig) { rig.keyed.SetColourKey(false, keyColour); }},
        {"the back surface cleared outside a build (a key press)", PixelDepth::Bits32,
         [](Rig& rig) { rig.display.BackSurface().Fill(clBlack); }},
        {"the back surface drawn on outside a build at 8 bits", PixelDepth::Bits8,
         [](Rig& rig) {
             // This paints blue over the blue of the scene's fill, so no pixel changes its colour.
             // The draw itself must be noticed, not its result.
             rig.display.BackSurface().FillRect({0, 0, 1, 1}, clBlue);
         }},
        {"a restore", PixelDepth::Bits16, [](Rig& rig) { rig.display.Restore(); }},
        {"a new back surface", PixelDepth::Bits32, [](Rig& rig) { rig.display.Initialize(); }},
        {"another text", PixelDepth::Bits32, [](Rig& rig) { rig.scene.text = "COIN:301"; }},
        {"another text colour", PixelDepth::Bits8, [](Rig& rig) { rig.scene.textColour = clAqua; }},
        {"the 8-bit palette changed", PixelDepth::Bits8,
         [](Rig& rig) { rig.display.ChangeAnUnusedColour(); }},
    };
    FontLibrary fonts;
    for (const ChangeCase& change : cases) {
        SCOPED_TRACE(change.name);
        // A new rig for each case starts the counts at zero and keeps one case's change out of the
        // next.
        Rig rig(fonts, change.depth);
        PlayFrame(rig);
        PlayFrame(rig);
        // Sets the baseline of one frame built and one repeated. Without it, a display that never
        // repeats could seem to notice the change.
        ASSERT_EQ(rig.frames.FramesRepeated(), 1);
        change.change(rig);
        PlayFrame(rig);
        EXPECT_EQ(rig.frames.FramesBuilt(), 2);
        EXPECT_EQ(rig.frames.FramesRepeated(), 1);
        ExpectTheSceneDrawnAtOnce(rig, change.name);
        PlayFrame(rig);
        EXPECT_EQ(rig.frames.FramesRepeated(), 2) << "and the frame after repeats again";
    }
}

// Put a white pixel into the back surface behind its back, as no draw would: a frame built
// whole paints it over, one built only where its draws changed leaves it.
void MarkBehindItsBack(Rig& rig, Point at) {
    Surface& back = rig.display.BackSurface();
    const Uint32 white = back.MapColour(clWhite);
    SDL_Surface* pixels = SdlAccess::PixelsOf(back);
    const int bytes = pixels->format->BytesPerPixel;
    // Copies as many bytes as a pixel takes: one, two or four of the mapped value.
    std::memcpy(static_cast<Uint8*>(pixels->pixels) + at.y * pixels->pitch + at.x * bytes, &white,
                static_cast<std::size_t>(bytes));
}

// The white mark tells the two ways of building apart. A frame drawn whole would paint it blue
// again with the scene's first fill, while one drawn only around its changed draws leaves it
// white.
TEST(FrameBuild, AFrameIsCarriedOutOnlyWhereItsDrawsDifferFromTheLastFramesAtEveryDepth) {
    // A changed draw affects the place it left as well as the one it takes. Moving the copy from
    // 60 to 64 must bring back the blue in columns 60 to 63, and the shorter text must give up the
    // room its lost digits held.
    const ChangeCase cases[] = {
        {"a copy moved", PixelDepth::Bits32, [](Rig& rig) { rig.scene.opaqueX = 64; }},
        {"a copy moved at 16 bits", PixelDepth::Bits16, [](Rig& rig) { rig.scene.opaqueX = 57; }},
        {"a shorter text", PixelDepth::Bits8, [](Rig& rig) { rig.scene.text = "COIN:3"; }},
        {"a longer text", PixelDepth::Bits16, [](Rig& rig) { rig.scene.text = "COIN:30000"; }},
        {"one pixel", PixelDepth::Bits8, [](Rig& rig) { rig.scene.dot = clRed; }},
        {"a picture drawn from drawn anew", PixelDepth::Bits32,
         [](Rig& rig) { PaintPicture(rig.opaque, clWhite); }},
        {"a keyed picture drawn anew", PixelDepth::Bits16,
         [](Rig& rig) {
             // These pixels held the key colour until now, so columns 100 to 102 of the screen
             // turn from blue to white at rows 40 to 42.
             rig.keyed.FillRect({0, 0, 3, 3}, clWhite);
         }},
    };
    FontLibrary fonts;
    const Point mark{300, 10}; // under the whole fill alone
    for (const ChangeCase& change : cases) {
        SCOPED_TRACE(change.name);
        Rig rig(fonts, change.depth);
        PlayFrame(rig);
        PlayFrame(rig);
        MarkBehindItsBack(rig, mark);
        change.change(rig);
        PlayFrame(rig);
        // A frame built in part is also counted by FramesBuilt: the opaque picture painted white
        // at 32 bits is a case in the test before too, where it raises that count to 2.
        EXPECT_EQ(rig.frames.FramesBuiltInPart(), 1);
        EXPECT_EQ(rig.display.BackSurface().PixelAt(mark.x, mark.y), RgbOf(clWhite))
            << "a pixel that no changed draw covers is left as it was";
        // The mark is left out of the comparison because the directly drawn surface is blue there.
        ExpectTheSceneDrawnAtOnce(rig, change.name, mark);
        PlayFrame(rig);
        EXPECT_EQ(rig.frames.FramesRepeated(), 2) << "and the frame after repeats";
    }
}

// A frame of no whole fill, like the play frame under its panel: a fill changes colour, then a
// copy moves, so that the second change has no fill of its own before the copy.
TEST(FrameBuild, ACopyChangedAfterAChangedFillIsDrawnWholeWithinItsOwnChange) {
    FontLibrary fonts;
    for (PixelDepth depth : {PixelDepth::Bits32, PixelDepth::Bits16, PixelDepth::Bits8}) {
        SCOPED_TRACE(static_cast<int>(depth));
        Rig rig(fonts, depth);
        ColourValue box = clPurple;
        int copyX = 60;
        // Captures by reference, so each call draws with the values box and copyX have at that
        // moment.
        const auto frame = [&] {
            const FrameBuild build(rig.display);
            Surface& back = rig.display.BackSurface();
            back.FillRect({10, 10, 50, 20}, box);
            back.CopyFrom(rig.opaque, {0, 0, 40, 30}, copyX, 120, false);
            rig.display.Flip();
        };
        frame();
        frame();
        box = clYellow;
        copyX = 64;
        frame();
        EXPECT_EQ(rig.frames.FramesBuiltInPart(), 1);
        // Single pixels are checked here, since without a whole fill the surface keeps what older
        // frames left, such as the old copy's columns 60 to 63. The copy at 64,120 ends at column
        // 103, and its pixel 6,6, inside the aqua square, falls on 70,126.
        const Surface& back = rig.display.BackSurface();
        EXPECT_EQ(back.PixelAt(20, 20), RgbOf(clYellow)) << "the fill";
        EXPECT_EQ(back.PixelAt(103, 140), RgbOf(clRed)) << "the copy's new right edge";
        EXPECT_EQ(back.PixelAt(70, 126), RgbOf(clAqua)) << "the copy's inner square, moved";
    }
}

// Like the reels under the panel: a strip moves under a keyed cover that lets it show through,
// frame after frame at the same place, until the cover shows a picture of its own there.
TEST(FrameBuild, AKeyedCoverThatStopsLettingAMovingStripThroughIsDrawnOverIt) {
    FontLibrary fonts;
    for (PixelDepth depth : {PixelDepth::Bits32, PixelDepth::Bits16, PixelDepth::Bits8}) {
        SCOPED_TRACE(static_cast<int>(depth));
        Rig rig(fonts, depth);
        Surface strip = rig.display.CreateSurface(40, 90);
        // Bands of five rows alternate between red and yellow. Moving the strip by five rows
        // therefore swaps the colour of every row shown, and a row left from the last frame can't
        // pass for the new one.
        for (int row = 0; row < 90; row += 5) {
            strip.FillRect({0, row, 40, 5}, row % 10 == 0 ? clRed : clYellow);
        }
        // the top half only its key, the bottom half a square over it
        Surface cover = rig.display.CreateSurface(40, 60);
        cover.Fill(keyColour);
        // With coverRow at 30 this square lands at columns 110 to 129 and rows 50 to 59 of the
        // screen. With coverRow at 0 the part copied is all key colour and hides nothing.
        cover.FillRect({10, 40, 20, 10}, clWhite);
        cover.SetColourKey(true, keyColour);
        const auto draw = [&](Surface& target, int stripRow, int coverRow) {
            target.Fill(clBlue);
            target.CopyFrom(strip, {0, stripRow, 40, 30}, 100, 40, false);
            target.CopyFrom(cover, {0, coverRow, 40, 30}, 100, 40, true);
        };
        // Each pair is a strip row and a cover row. The strip moves in every frame, the square
        // appears in the fourth, stays while the strip moves on beneath it, and must be gone again
        // in the sixth.
        const int frames[][2] = {{0, 0}, {5, 0}, {10, 0}, {15, 30}, {20, 30}, {25, 0}};
        for (const auto& [stripRow, coverRow] : frames) {
            {
                const FrameBuild build(rig.display);
                draw(rig.display.BackSurface(), stripRow, coverRow);
                rig.display.Flip();
            }
            Surface direct =
                rig.display.CreateSurface(Display::SurfaceWidth, Display::SurfaceHeight);
            draw(direct, stripRow, coverRow);
            for (int y = 40; y < 70; ++y) {
                for (int x = 100; x < 140; ++x) {
                    ASSERT_EQ(rig.display.BackSurface().PixelAt(x, y), direct.PixelAt(x, y))
                        << "strip row " << stripRow << ", cover row " << coverRow << ", pixel " << x
                        << "," << y;
                }
            }
        }
        // Of the six frames the first has no earlier one to compare with, so the other five are
        // built in part.
        EXPECT_EQ(rig.frames.FramesBuiltInPart(), 5);
    }
}

struct PresentCase {
    const char* name;
    PixelDepth depth;
    std::function<void(Rig&)> change;
    bool presented; // whether the next flip of the same frame presents it
};

// Building and presenting are counted apart: a flip may have to present although its draws repeat,
// as when the window is shown again. Each case flips the same scene twice more after the change,
// and the second of these must present nothing new.
TEST(FrameBuild, AFlipPresentsOnlyAPictureTheScreenDoesNotShowYet) {
    const PresentCase cases[] = {
        {"nothing changed", PixelDepth::Bits32, [](Rig&) {}, false},
        {"one pixel of the frame", PixelDepth::Bits32, [](Rig& rig) { rig.scene.dot = clRed; },
         true},
        {"one pixel at 8 bits", PixelDepth::Bits8, [](Rig& rig) { rig.scene.dot = clRed; }, true},
        {"the back surface drawn on outside a build", PixelDepth::Bits16,
         [](Rig& rig) {
             // Blue over the scene's blue again: the picture ends up the same, yet the flip is
             // expected to present it, because the surface was drawn on.
             rig.display.BackSurface().FillRect({0, 0, 1, 1}, clBlue);
         },
         true},
        {"a picture drawn from is drawn anew", PixelDepth::Bits32,
         [](Rig& rig) { PaintPicture(rig.opaque, clWhite); }, true},
        {"the 8-bit palette changed", PixelDepth::Bits8,
         [](Rig& rig) { rig.display.ChangeAnUnusedColour(); }, true},
        {"a restore (the screen cleared)", PixelDepth::Bits16,
         [](Rig& rig) { rig.display.Restore(); }, true},
        {"the display made anew (a switch)", PixelDepth::Bits32,
         [](Rig& rig) { rig.display.Initialize(); }, true},
        {"the window shown again", PixelDepth::Bits32,
         [](Rig& rig) { rig.display.PresentAtNextFlip(); }, true},
        {"a repaint, which presents the picture itself", PixelDepth::Bits32,
         [](Rig& rig) { rig.display.Repaint(); }, false},
        {"a side picture put beside it", PixelDepth::Bits32,
         [](Rig& rig) { rig.display.SidePicture = &rig.opaque; }, true},
    };
    FontLibrary fonts;
    for (const PresentCase& change : cases) {
        SCOPED_TRACE(change.name);
        Rig rig(fonts, change.depth);
        PlayFrame(rig);
        PlayFrame(rig);
        ASSERT_EQ(rig.frames.FramesPresented(), 1);
        ASSERT_EQ(rig.frames.PresentsLeftOut(), 1) << "a repeated frame is not presented again";
        change.change(rig);
        PlayFrame(rig);
        // The first two frames gave one present, so a change that needs showing makes it 2. After
        // Repaint the count stays at 1, so the observer doesn't count that present among those of
        // the flips.
        EXPECT_EQ(rig.frames.FramesPresented(), change.presented ? 2 : 1);
        EXPECT_EQ(rig.display.FlipCount(), 3) << "every flip counts, presented or not";
        PlayFrame(rig);
        EXPECT_EQ(rig.frames.FramesPresented(), change.presented ? 2 : 1)
            << "and the same frame after it is not presented again";
        // The pointer is to rig.opaque, which is declared after the display and so destroyed
        // before it. It is let go here, while the picture still lives.
        rig.display.SidePicture = nullptr;
    }
}

// What such a copy reads depends on the draws before it in the same build, so they can't go on
// waiting. A frame that makes one is built each time, even when its draws are the same as the last
// frame's.
TEST(FrameBuild, ACopyFromTheBackSurfaceOntoItselfIsDrawnAtOnceAndNeverLeftOut) {
    FontLibrary fonts;
    Rig rig(fonts, PixelDepth::Bits32);
    rig.scene.copyFromItself = true;
    PlayFrame(rig);
    PlayFrame(rig);
    PlayFrame(rig);
    EXPECT_EQ(rig.frames.FramesBuilt(), 3);
    EXPECT_EQ(rig.frames.FramesRepeated(), 0);
    ExpectTheSceneDrawnAtOnce(rig, "a frame that copies from itself");
    // 201,41 comes from 61,41, which is pixel 1,1 of the opaque picture, so red arrives here
    // through two copies.
    EXPECT_EQ(rig.display.BackSurface().PixelAt(201, 41), RgbOf(clRed)) << "the copy of a copy";

    // The same draws without the copy are no repeat of a frame that made one.
    rig.scene.copyFromItself = false;
    PlayFrame(rig);
    EXPECT_EQ(rig.frames.FramesBuilt(), 4);
    EXPECT_EQ(rig.frames.FramesRepeated(), 0);
    ExpectTheSceneDrawnAtOnce(rig, "the frame after one that copied from itself");
}

struct ReadCase {
    const char* name;
    // The pixel 70,50 lies within both rectangles the test fills, columns 60 to 79 and rows 40 to
    // 59, so the last fill before a read decides its colour.
    std::function<Rgb(const Surface&)> pixelAt70And50;
};

TEST(FrameBuild, EveryReadOfTheBackSurfaceSeesTheDrawsStillWaiting) {
    const ReadCase cases[] = {
        {"PixelAt", [](const Surface& back) { return back.PixelAt(70, 50); }},
        {"its SDL pixels",
         [](const Surface& back) {
             const SDL_Surface* pixels = SdlAccess::PixelsOf(back);
             Uint32 value = 0;
             std::memcpy(&value,
                         static_cast<const Uint8*>(pixels->pixels) + 50 * pixels->pitch + 70 * 4,
                         sizeof value);
             Rgb rgb;
             SDL_GetRGB(value, pixels->format, &rgb.red, &rgb.green, &rgb.blue);
             return rgb;
         }},
        {"a copy of it (a screenshot)",
         [](const Surface& back) {
             Surface shown = Surface::Create(320, 240, PixelDepth::Bits32, nullptr);
             shown.CopyFrom(back, {0, 0, 320, 240}, 0, 0, false);
             return shown.PixelAt(70, 50);
         }},
    };
    FontLibrary fonts;
    for (const ReadCase& read : cases) {
        SCOPED_TRACE(read.name);
        Rig rig(fonts, PixelDepth::Bits32);
        const FrameBuild frame(rig.display);
        Surface& back = rig.display.BackSurface();
        back.Fill(clBlue);
        back.FillRect({60, 40, 20, 20}, clYellow);
        // Read before the flip: blue would mean that the read saw only some of the waiting draws.
        EXPECT_EQ(read.pixelAt70And50(back), RgbOf(clYellow));
        back.FillRect({60, 40, 20, 20}, clAqua);
        EXPECT_EQ(read.pixelAt70And50(back), RgbOf(clAqua)) << "and the draws after the read";
        rig.display.Flip();
        // The flip must not carry out again what a read has already brought to the pixels, or the
        // older yellow could end up on top.
        EXPECT_EQ(read.pixelAt70And50(back), RgbOf(clAqua));
    }
}

// The texts' cache starts again when it is full, letting go of the texts it held: a text drawn
// before that and still waiting for the flip is drawn from its own runs, and the texts measured
// before are measured anew.
TEST(FrameBuild, ATextWaitingForTheFlipIsDrawnAfterTheTextsCacheStartsAgain) {
    FontLibrary fonts;
    Rig rig(fonts, PixelDepth::Bits32);
    {
        const FrameBuild frame(rig.display);
        DrawScene(rig, rig.display.BackSurface(), rig.display.Canvas());
        TextCanvas& canvas = rig.display.Canvas();
        for (int i = 0; i < 600; ++i) {
            // The widths are not used. Measuring 600 different texts while the scene's own texts
            // still wait is what fills the cache.
            canvas.TextWidth(std::to_string(i) + " coins");
        }
        canvas.Release();
        rig.display.Flip();
    }
    ExpectTheSceneDrawnAtOnce(rig, "after the cache started again");
    FontLibrary fresh;
    for (int i = 0; i < 600; i += 7) {
        const std::string text = std::to_string(i) + " coins";
        // The scene left the canvas at font size 12, so the fresh library is asked for the same
        // size. It has measured nothing before, which makes its widths the ones to expect from a
        // cache that started again.
        EXPECT_EQ(rig.display.Canvas().TextWidth(text), fresh.TextWidth(text, 12)) << text;
    }
    rig.display.Canvas().Release();
}

TEST(FrameBuild, ABuildLeftWithoutAFlipHasItsDrawsCarriedOut) {
    FontLibrary fonts;
    Rig rig(fonts, PixelDepth::Bits32);
    // the pixels as SDL holds them, read without asking the surface
    const SDL_Surface* pixels = SdlAccess::PixelsOf(rig.display.BackSurface());
    {
        const FrameBuild frame(rig.display);
        rig.display.BackSurface().Fill(clRed);
    }
    Uint32 value = 0;
    // At 32 bits the first four bytes are the pixel at 0,0.
    std::memcpy(&value, pixels->pixels, sizeof value);
    Rgb rgb;
    SDL_GetRGB(value, pixels->format, &rgb.red, &rgb.green, &rgb.blue);
    EXPECT_EQ(rgb, RgbOf(clRed));
    EXPECT_EQ(rig.frames.FramesBuilt(), 0) << "no frame was flipped";
}

// BeginFrameBuild tells by its result whether a build has begun. Only the call that returns true
// is paired with EndFrameBuild here.
TEST(FrameBuild, OnlyADisplayThatCanDrawOnPixelsRecordsABuild) {
    FontLibrary fonts;
    MemoryDisplay memory(&fonts);
    EXPECT_FALSE(memory.BeginFrameBuild()) << "not initialised yet";
    memory.Initialize();
    EXPECT_TRUE(memory.BeginFrameBuild());
    memory.EndFrameBuild();
    DrawingFreeDisplay drawingFree;
    drawingFree.Initialize();
    EXPECT_FALSE(drawingFree.BeginFrameBuild()) << "no pixels to draw on";
}

} // namespace
} // namespace pokorina
