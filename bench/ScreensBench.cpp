// The cost of one play, menu and password frame on a memory display at each depth, each beside
// its floor: the same pixels drawn by SDL's fastest paths, with everything that can be made
// ahead made ahead (pictures cut into keyed, run-length encoded patterns, texts rendered in
// the screen's format and kept as the spans of their glyph pixels at their places, the game's
// own way of drawing a text). Each floor first checks that it draws the frame's very pixels.
// bench/measure-frames gives the instructions of a frame and of its floor.
#include "game/GameRecord.h"
#include "game/PassCode.h"
#include "game/RandomSource.h"
#include "platform/SdlAccess.h"
#include "platform/display/MemoryDisplay.h"
#include "platform/surfaces/ImageList.h"
#include "platform/surfaces/NearestColour.h"
#include "platform/text/FontLibrary.h"
#include "presentation/Catalogue.h"
#include "presentation/MenuScreen.h"
#include "presentation/PasswordScreen.h"
#include "presentation/PlayScreen.h"
#include "presentation/ReelSurfaces.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace pokorina {
namespace {

FontLibrary& Fonts() {
    static FontLibrary fonts;
    return fonts;
}

// A memory display of the asked depth with three strips, each cell a colour of its own.
struct ScreenRig {
    explicit ScreenRig(int bitsPerPixel) {
        display = std::make_unique<MemoryDisplay>(&Fonts());
        display->MemoryDepth = static_cast<PixelDepth>(bitsPerPixel);
        AddGamePictures(images);
        display->Images = &images;
        display->Initialize();
        CreateReelSurfaces(strips, *display);
        for (int reel = 1; reel <= ReelCount; ++reel) {
            for (int cell = 0; cell < ReelStripHeight / ReelCellHeight; ++cell) {
                const Rgb colour{static_cast<std::uint8_t>(40 * cell),
                                 static_cast<std::uint8_t>(80 * reel), 160};
                strips[reel].FillRect({0, cell * ReelCellHeight, ReelStripWidth, ReelCellHeight},
                                      ColourOf(colour));
            }
        }
    }

    SDL_Surface* Back() { return SdlAccess::PixelsOf(display->BackSurface()); }

    ImageList images;
    std::unique_ptr<MemoryDisplay> display;
    ReelSurfaces strips;
};

// A text made ahead at its place on the back surface: the runs of its glyph pixels along its
// rows, each as where it starts (bytes from the surface's first pixel), how many pixels and
// their stored value. Drawing it writes those pixels and nothing else.
class TextSpans {
  public:
    struct Span {
        std::size_t offset;
        int length;
        Uint32 value;
    };

    // the pixels of a keyed surface that differ from its key, placed at (x, y) on the back
    // surface; those outside it are left out
    TextSpans(SDL_Surface* keyed, Uint32 key, SDL_Surface* back, int x, int y)
        : bytesPerPixel_(back->format->BytesPerPixel) {
        for (int row = 0; row < keyed->h; ++row) {
            for (int column = 0; column < keyed->w;) {
                const Uint32 value = PixelOf(keyed, column, row);
                int end = column + 1;
                while (end < keyed->w && PixelOf(keyed, end, row) == value) {
                    ++end;
                }
                const int left = std::max(column, -x);
                const int right = std::min(end, back->w - x);
                if (value != key && y + row >= 0 && y + row < back->h && left < right) {
                    spans_.push_back({static_cast<std::size_t>((y + row) * back->pitch +
                                                               (x + left) * bytesPerPixel_),
                                      right - left, value});
                }
                column = end;
            }
        }
    }

    void Draw(SDL_Surface* back) const {
        auto* pixels = static_cast<Uint8*>(back->pixels);
        switch (bytesPerPixel_) {
        case 1:
            Fill<Uint8>(pixels);
            break;
        case 2:
            Fill<Uint16>(pixels);
            break;
        default:
            Fill<Uint32>(pixels);
            break;
        }
    }

  private:
    static Uint32 PixelOf(SDL_Surface* surface, int x, int y) {
        const Uint8* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                          x * surface->format->BytesPerPixel;
        switch (surface->format->BytesPerPixel) {
        case 1:
            return *at;
        case 2: {
            Uint16 value = 0;
            std::memcpy(&value, at, sizeof value);
            return value;
        }
        default: {
            Uint32 value = 0;
            std::memcpy(&value, at, sizeof value);
            return value;
        }
        }
    }

    // A store per pixel: the spans are a few pixels long, where std::fill_n's byte fill at 8 bits
    // costs a call to memset each.
    template <class Pixel> void Fill(Uint8* pixels) const {
        for (const Span& span : spans_) {
            auto* at = reinterpret_cast<Pixel*>(pixels + span.offset);
            const auto value = static_cast<Pixel>(span.value);
            for (int i = 0; i < span.length; ++i) {
                at[i] = value;
            }
        }
    }

    int bytesPerPixel_;
    std::vector<Span> spans_;
};

// Owns SDL surfaces made ahead for a floor.
class FloorSurfaces {
  public:
    FloorSurfaces() = default;
    FloorSurfaces(const FloorSurfaces&) = delete;
    FloorSurfaces& operator=(const FloorSurfaces&) = delete;
    ~FloorSurfaces() {
        for (SDL_Surface* surface : owned_) {
            SDL_FreeSurface(surface);
        }
    }

    // One pattern of a keyed picture as a surface of its own in the screen's format, keyed
    // and run-length encoded.
    SDL_Surface* Pattern(ScreenRig& rig, int item, int pattern) {
        const Rect area = rig.images.PatternRect(item, pattern);
        Surface cut = rig.display->CreateSurface(area.width, area.height);
        const ColourValue key = rig.images.Item(item).TransparentColor;
        cut.Fill(key);
        rig.images.Draw(item, cut, 0, 0, pattern);
        return Keyed(SDL_DuplicateSurface(SdlAccess::PixelsOf(cut)), cut.MapColour(key));
    }

    // A text rendered by the font renderer in the colour the screen shows nearest to its colour
    // and copied, keyed, onto a surface of the screen's format filled with a key beside the
    // colour's value, kept as the spans of its glyph pixels with its top-left corner at (x, y);
    // x is the text's right edge instead when rightAligned.
    static TextSpans Text(ScreenRig& rig, const std::string& text, int points, ColourValue colour,
                          int x, int y, bool rightAligned = false) {
        const SDL_PixelFormat& format = *rig.Back()->format;
        Rgb rgb;
        SDL_GetRGB(NearestStoredValue(format, RgbOf(colour)), &format, &rgb.red, &rgb.green,
                   &rgb.blue);
        SDL_Surface* rendered = TTF_RenderUTF8_Solid(
            SdlAccess::FontOf(Fonts(), points), text.c_str(), {rgb.red, rgb.green, rgb.blue, 255});
        SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, rendered->w, rendered->h,
                                                            format.BitsPerPixel, format.format);
        if (format.palette != nullptr) {
            SDL_SetSurfacePalette(drawn, format.palette);
        }
        const Uint32 key = NearestStoredValue(format, rgb) ^ 1u;
        SDL_FillRect(drawn, nullptr, key);
        SDL_BlitSurface(rendered, nullptr, drawn, nullptr);
        SDL_FreeSurface(rendered);
        TextSpans spans(drawn, key, rig.Back(), rightAligned ? x - drawn->w : x, y);
        SDL_FreeSurface(drawn);
        return spans;
    }

    // a surface of the floor's own, keyed and run-length encoded
    SDL_Surface* Keyed(SDL_Surface* surface, Uint32 key) {
        owned_.push_back(surface);
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        SDL_SetColorKey(surface, SDL_TRUE, key);
        SDL_SetSurfaceRLE(surface, 1);
        return surface;
    }

  private:
    std::vector<SDL_Surface*> owned_;
};

// The fastest fill of a rectangle: glibc's wide fill (wmemset, 32 bits at a time in vectors
// through the cache) over every row at once when the rows are whole, else over each row, with
// the pixels before a 4-byte boundary or after the last one put one by one. It takes about half
// the time of SDL's fill, which streams around the cache what is read again at once, and of a
// byte fill, whose string store callgrind also counts once per byte.
void FloorFill(SDL_Surface* surface, SDL_Rect area, Uint32 value) {
    static_assert(sizeof(wchar_t) == sizeof(Uint32), "the floor's fill puts 32 bits at a time");
    SDL_Rect clipped{};
    if (SDL_IntersectRect(&area, &surface->clip_rect, &clipped) == SDL_FALSE) {
        return;
    }
    const int size = surface->format->BytesPerPixel;
    Uint32 repeated = value;
    if (size == 1) {
        repeated = (value & 0xFFu) * 0x01010101u;
    } else if (size == 2) {
        repeated = (value & 0xFFFFu) * 0x00010001u;
    }
    const auto fill = [&](Uint8* at, std::size_t bytes) {
        for (; bytes > 0 && reinterpret_cast<std::uintptr_t>(at) % 4 != 0;
             at += size, bytes -= size) {
            std::memcpy(at, &repeated, static_cast<std::size_t>(size));
        }
        std::wmemset(reinterpret_cast<wchar_t*>(at), static_cast<wchar_t>(repeated), bytes / 4);
        std::memcpy(at + bytes / 4 * 4, &repeated, bytes % 4);
    };
    auto* row =
        static_cast<Uint8*>(surface->pixels) + clipped.y * surface->pitch + clipped.x * size;
    const auto rowBytes = static_cast<std::size_t>(clipped.w * size);
    if (clipped.w == surface->w) {
        fill(row, static_cast<std::size_t>((clipped.h - 1) * surface->pitch) + rowBytes);
        return;
    }
    for (int y = 0; y < clipped.h; ++y, row += surface->pitch) {
        fill(row, rowBytes);
    }
}

// A keyed copy of a whole surface to (x, y).
void Put(SDL_Surface* source, SDL_Surface* back, int x, int y) {
    SDL_Rect at{x, y, source->w, source->h};
    SDL_BlitSurface(source, nullptr, back, &at);
}

bool SamePixels(SDL_Surface* one, SDL_Surface* other) {
    for (int y = 0; y < one->h; ++y) {
        if (std::memcmp(static_cast<Uint8*>(one->pixels) + y * one->pitch,
                        static_cast<Uint8*>(other->pixels) + y * other->pitch,
                        static_cast<std::size_t>(one->w * one->format->BytesPerPixel)) != 0) {
            return false;
        }
    }
    return true;
}

// A floor's frames one after another at the benchmark's depth, once its first frame has shown
// the pixels of the game's frame that drawGame draws (the same record and seed). A Floor makes
// its surfaces ahead from a rig and draws its next frame on it.
template <class Floor, class DrawGame>
void MeasureFloor(benchmark::State& state, DrawGame drawGame) {
    const int bitsPerPixel = static_cast<int>(state.range(0));
    ScreenRig game(bitsPerPixel);
    drawGame(game);
    ScreenRig rig(bitsPerPixel);
    Floor floor(rig);
    floor.DrawFrame(rig);
    if (!SamePixels(game.Back(), rig.Back())) {
        state.SkipWithError("the floor does not draw the game's pixels");
        return;
    }
    for (auto _ : state) {
        floor.DrawFrame(rig);
        benchmark::ClobberMemory();
    }
}

// ---- play frame

GameRecord PlayRecord() {
    GameRecord record;
    record.GameState = gsPlay;
    record.Coins = 1234;
    record.WinDisplay = 15;
    for (int line = 1; line <= LineCount; ++line) {
        record.LineLamp[line] = 2 * (line - 1) + 1;
    }
    return record;
}

int NextReelPosition(int position) {
    return position > 300 ? 30 : position + 7;
}

__attribute__((noinline)) void GamePlayFrame(ScreenRig& rig, const GameRecord& record,
                                             RandomSource& random, ReducedFlashing& flashing,
                                             int position) {
    for (int reel = 1; reel <= ReelCount; ++reel) {
        DrawReelWindow(rig.display->BackSurface(), rig.strips, reel, position);
    }
    DrawPlayFrame(record, random, flashing, rig.display->BackSurface(), rig.display->Canvas(),
                  rig.images);
}

// The play frame's surfaces made ahead: the panel and lamp patterns and the two numbers.
struct PlayFloorParts {
    explicit PlayFloorParts(ScreenRig& rig)
        : coins(FloorSurfaces::Text(rig, std::to_string(PlayRecord().Coins), 14, clRed, 300, 192,
                                    true)),
          win(FloorSurfaces::Text(rig, std::to_string(PlayRecord().WinDisplay), 10, clRed, 286, 155,
                                  true)) {
        const GameRecord record = PlayRecord();
        panel = made.Pattern(rig, imgPanel, 0);
        const int order[LineCount] = {4, 2, 1, 3, 5};
        for (int i = 0; i < LineCount; ++i) {
            lamps[i] = made.Pattern(rig, imgLamp, ShownLampPattern(record, order[i]));
        }
    }
    FloorSurfaces made;
    SDL_Surface* panel;
    SDL_Surface* lamps[LineCount];
    TextSpans coins;
    TextSpans win;
    int position = 30;

    void DrawFrame(ScreenRig& rig);
};

__attribute__((noinline)) void FloorPlayFrame(ScreenRig& rig, const PlayFloorParts& parts,
                                              int position) {
    SDL_Surface* back = rig.Back();
    for (int reel = 1; reel <= ReelCount; ++reel) {
        SDL_Rect from{0, position, ReelStripWidth, 139};
        SDL_Rect to{64 * reel - 31, 90, ReelStripWidth, 139};
        SDL_BlitSurface(SdlAccess::PixelsOf(rig.strips[reel]), &from, back, &to);
    }
    Put(parts.panel, back, 0, 0);
    const int lampY[LineCount] = {89, 109, 149, 189, 209};
    for (int i = 0; i < LineCount; ++i) {
        Put(parts.lamps[i], back, 3, lampY[i]);
    }
    parts.coins.Draw(back);
    parts.win.Draw(back);
}

void PlayFloorParts::DrawFrame(ScreenRig& rig) {
    position = NextReelPosition(position);
    FloorPlayFrame(rig, *this, position);
}

void PlayFrame(benchmark::State& state) {
    ScreenRig rig(static_cast<int>(state.range(0)));
    Pcg32Random random(42);
    const GameRecord record = PlayRecord();
    int position = 30;
    ReducedFlashing asDrawn(false);
    for (auto _ : state) {
        position = NextReelPosition(position);
        GamePlayFrame(rig, record, random, asDrawn, position);
        benchmark::ClobberMemory();
    }
}

void PlayFloor(benchmark::State& state) {
    MeasureFloor<PlayFloorParts>(state, [](ScreenRig& rig) {
        Pcg32Random random(42);
        ReducedFlashing asDrawn(false);
        GamePlayFrame(rig, PlayRecord(), random, asDrawn, 37);
    });
}

// ---- a play frame while the reels spin, built from what changed

// A tick's play frame as the game makes it: recorded by the frame build and carried out at the
// flip, where only the reel windows differ from the last frame.
__attribute__((noinline)) void GameSpinFrame(ScreenRig& rig, const GameRecord& record,
                                             RandomSource& random, ReducedFlashing& flashing,
                                             int position) {
    const FrameBuild frame(*rig.display);
    GamePlayFrame(rig, record, random, flashing, position);
    rig.display->Flip();
}

// The retained-drawing floor: over the last frame's pixels it redraws only what moved, the
// three reel windows, and the panel's pixels over them, as pieces cut from the panel ahead (keyed
// and run-length encoded, so a piece the panel leaves wholly open costs next to nothing).
struct SpinFloorParts {
    explicit SpinFloorParts(ScreenRig& rig) {
        for (int reel = 1; reel <= ReelCount; ++reel) {
            const SDL_Rect window = ReelWindow(reel);
            Surface cut = rig.display->CreateSurface(window.w, window.h);
            const ColourValue key = rig.images.Item(imgPanel).TransparentColor;
            cut.Fill(key);
            rig.images.Draw(imgPanel, cut, -window.x, -window.y, 0);
            panelOver[reel - 1] =
                made.Keyed(SDL_DuplicateSurface(SdlAccess::PixelsOf(cut)), cut.MapColour(key));
        }
    }

    static SDL_Rect ReelWindow(int reel) { return {64 * reel - 31, 90, ReelStripWidth, 139}; }

    FloorSurfaces made;
    SDL_Surface* panelOver[ReelCount];
};

__attribute__((noinline)) void FloorSpinFrame(ScreenRig& rig, const SpinFloorParts& parts,
                                              int position) {
    SDL_Surface* back = rig.Back();
    for (int reel = 1; reel <= ReelCount; ++reel) {
        SDL_Rect from{0, position, ReelStripWidth, 139};
        SDL_Rect to = SpinFloorParts::ReelWindow(reel);
        SDL_BlitSurface(SdlAccess::PixelsOf(rig.strips[reel]), &from, back, &to);
        Put(parts.panelOver[reel - 1], back, to.x, to.y);
    }
}

// The first frames of a rig, the second with the reels at `position`: the first cuts the
// patterns it draws and builds the frame whole, the second looks once at what the panel shows
// over the reel windows. They are not GameSpinFrame's, whose calls measure the frames that
// follow alone.
__attribute__((noinline)) void FirstSpinFrames(ScreenRig& rig, const GameRecord& record,
                                               RandomSource& random, ReducedFlashing& flashing,
                                               int position) {
    for (const int shown : {position - 7, position}) {
        const FrameBuild frame(*rig.display);
        GamePlayFrame(rig, record, random, flashing, shown);
        rig.display->Flip();
    }
}

void PlaySpinFrame(benchmark::State& state) {
    ScreenRig rig(static_cast<int>(state.range(0)));
    Pcg32Random random(42);
    const GameRecord record = PlayRecord();
    int position = 30;
    ReducedFlashing asDrawn(false);
    FirstSpinFrames(rig, record, random, asDrawn, position);
    for (auto _ : state) {
        position = NextReelPosition(position);
        GameSpinFrame(rig, record, random, asDrawn, position);
        benchmark::ClobberMemory();
    }
}

void PlaySpinFloor(benchmark::State& state) {
    // The game's frame with the reels at 37 and then at 44, against the floor's whole frame at
    // 37 and then what it redraws for 44.
    const int bitsPerPixel = static_cast<int>(state.range(0));
    const GameRecord record = PlayRecord();
    ScreenRig game(bitsPerPixel);
    Pcg32Random random(42);
    ReducedFlashing asDrawn(false);
    FirstSpinFrames(game, record, random, asDrawn, 44);
    ScreenRig rig(bitsPerPixel);
    const PlayFloorParts whole(rig);
    const SpinFloorParts parts(rig);
    FloorPlayFrame(rig, whole, 37);
    FloorSpinFrame(rig, parts, 44);
    if (!SamePixels(game.Back(), rig.Back())) {
        state.SkipWithError("the floor does not draw the game's pixels");
        return;
    }
    int position = 30;
    for (auto _ : state) {
        position = NextReelPosition(position);
        FloorSpinFrame(rig, parts, position);
        benchmark::ClobberMemory();
    }
}

// ---- menu frame

GameRecord MenuRecord() {
    GameRecord record;
    record.GameState = gsMenu;
    record.MenuCursor = 3;
    return record;
}

__attribute__((noinline)) void GameMenuFrame(ScreenRig& rig, GameRecord& record,
                                             RandomSource& random) {
    DrawMenuScreen(record, random, rig.display->BackSurface(), rig.display->Canvas(), rig.strips);
}

int CentredX(int centre, const std::string& text, int points) {
    return centre - (Fonts().TextWidth(text, points) >> 1);
}

ColourValue FirstHintShadow() {
    Pcg32Random random(42);
    return static_cast<ColourValue>(random.Random(65535)) * 255u;
}

// A text made ahead at its place, on a cell filled first when it has one.
struct PlacedText {
    TextSpans glyphs;
    SDL_Rect cell{};
    Uint32 cellValue = 0;
};

// The menu's surfaces made ahead: every text, the hint's shadow in the colour of the frame
// drawn by the seed, and the cells of the solid texts.
struct MenuFloorParts {
    explicit MenuFloorParts(ScreenRig& rig) {
        const GameRecord record = MenuRecord();
        const ColourValue shadow = FirstHintShadow();
        SDL_Surface* back = rig.Back();
        const auto place = [&](std::string_view view, int points, ColourValue colour, int x, int y,
                               const ColourValue* cell) {
            const std::string text(view);
            PlacedText placed{FloorSurfaces::Text(rig, text, points, colour, x, y)};
            if (cell != nullptr) {
                placed.cell = {x, y, Fonts().TextWidth(text, points), Fonts().CellHeight(points)};
                placed.cellValue = NearestStoredValue(*back->format, RgbOf(*cell));
            }
            texts.push_back(placed);
        };
        const auto centred = [&](std::string_view view, int points, ColourValue colour, int centre,
                                 int y, const ColourValue* cell = nullptr) {
            place(view, points, colour, CentredX(centre, std::string(view), points), y, cell);
        };
        const ColourValue blue = clBlue;
        const ColourValue red = clRed;
        // white: the font colour a menu frame after a menu frame starts with
        centred("[Alt]+[F8]でﾌﾙｽｸﾘｰﾝ切替", 14, clWhite, 160, 215, &blue);
        centred("メニュー", 18, clRed, 160, 2);
        centred("[↑][↓]選ぶ [SPACE]実行", 13, clRed, 160, 190);
        centred("[↑][↓]選ぶ [SPACE]実行", 13, clWhite, 159, 189);
        const std::string_view hint = MenuHints.at(static_cast<std::size_t>(record.MenuCursor));
        centred(hint, 13, shadow, 160, 170);
        centred(hint, 13, clPurple, 159, 169);
        for (int item = 0; item < MenuItemCount; ++item) {
            const std::string_view text = MenuItems.at(static_cast<std::size_t>(item));
            const int y = 25 * item + 40;
            const ColourValue* cell = item == record.MenuCursor ? &red : nullptr;
            place(text, 12, clBlue, 100, y, cell);
            place(text, 12, clWhite, 99, y - 1, cell);
        }
    }
    std::vector<PlacedText> texts;
    int scroll[ReelCount + 1] = {};

    void DrawFrame(ScreenRig& rig);
};

// reel k's menu scroll after a frame
int NextScroll(int scroll, int reel) {
    scroll += reel;
    return scroll > 280 ? scroll - 280 : scroll;
}

__attribute__((noinline)) void FloorMenuFrame(ScreenRig& rig, const MenuFloorParts& parts,
                                              int (&scroll)[ReelCount + 1]) {
    SDL_Surface* back = rig.Back();
    FloorFill(back, {0, 0, back->w, back->h}, 0);
    for (int reel = 1; reel <= ReelCount; ++reel) {
        scroll[reel] = NextScroll(scroll[reel], reel);
        const int h = scroll[reel];
        SDL_Surface* strip = SdlAccess::PixelsOf(rig.strips[reel]);
        SDL_Rect top{0, 280 - h, ReelStripWidth, h};
        SDL_Rect topAt{80 * reel - 25, 0, ReelStripWidth, h};
        SDL_BlitSurface(strip, &top, back, &topAt);
        SDL_Rect rest{0, 0, ReelStripWidth, 240 - h};
        SDL_Rect restAt{80 * reel - 25, h, ReelStripWidth, 240 - h};
        SDL_BlitSurface(strip, &rest, back, &restAt);
    }
    for (const PlacedText& text : parts.texts) {
        if (text.cell.w > 0) {
            FloorFill(back, text.cell, text.cellValue);
        }
        text.glyphs.Draw(back);
    }
}

void MenuFloorParts::DrawFrame(ScreenRig& rig) {
    FloorMenuFrame(rig, *this, scroll);
}

void MenuFrame(benchmark::State& state) {
    ScreenRig rig(static_cast<int>(state.range(0)));
    Pcg32Random random(42);
    GameRecord record = MenuRecord();
    for (auto _ : state) {
        GameMenuFrame(rig, record, random);
        benchmark::ClobberMemory();
    }
}

void MenuFloor(benchmark::State& state) {
    MeasureFloor<MenuFloorParts>(state, [](ScreenRig& rig) {
        // A menu frame after a menu frame: the first sets the font colour to white.
        Pcg32Random random(42);
        GameRecord record = MenuRecord();
        GameMenuFrame(rig, record, random);
        record = MenuRecord();
        random.Seed(42);
        GameMenuFrame(rig, record, random);
    });
}

// ---- password frame

GameRecord PasswordRecord() {
    GameRecord record;
    record.GameState = gsPassword;
    record.PassCoins = 12345;
    return record;
}

__attribute__((noinline)) void GamePasswordFrame(ScreenRig& rig, const GameRecord& record) {
    DrawPasswordScreen(record, rig.display->BackSurface(), rig.display->Canvas());
}

struct PasswordFloorParts {
    explicit PasswordFloorParts(ScreenRig& rig) {
        const GameRecord record = PasswordRecord();
        const auto centred = [&](const std::string& text, ColourValue colour, int y) {
            texts.push_back(FloorSurfaces::Text(rig, text, 18, colour, CentredX(160, text, 18), y));
        };
        centred("パスワード", clRed, 2);
        centred("[SPACE]で戻る", clRed, 210);
        centred("COIN:" + std::to_string(record.PassCoins), clAqua, 50);
        centred("PASS:" + std::to_string(PassCode(record.PassCoins)), clAqua, 100);
    }
    std::vector<TextSpans> texts;

    void DrawFrame(ScreenRig& rig);
};

__attribute__((noinline)) void FloorPasswordFrame(ScreenRig& rig, const PasswordFloorParts& parts) {
    SDL_Surface* back = rig.Back();
    FloorFill(back, {0, 0, back->w, back->h}, 0);
    for (const TextSpans& text : parts.texts) {
        text.Draw(back);
    }
}

void PasswordFloorParts::DrawFrame(ScreenRig& rig) {
    FloorPasswordFrame(rig, *this);
}

void PasswordFrame(benchmark::State& state) {
    ScreenRig rig(static_cast<int>(state.range(0)));
    const GameRecord record = PasswordRecord();
    for (auto _ : state) {
        GamePasswordFrame(rig, record);
        benchmark::ClobberMemory();
    }
}

void PasswordFloor(benchmark::State& state) {
    MeasureFloor<PasswordFloorParts>(
        state, [](ScreenRig& rig) { GamePasswordFrame(rig, PasswordRecord()); });
}

BENCHMARK(PlayFrame)->ArgName("bpp")->Arg(32)->Arg(16)->Arg(8);
BENCHMARK(PlayFloor)->ArgName("bpp")->Arg(32)->Arg(16)->Arg(8);
BENCHMARK(PlaySpinFrame)->ArgName("bpp")->Arg(32)->Arg(16)->Arg(8);
BENCHMARK(PlaySpinFloor)->ArgName("bpp")->Arg(32)->Arg(16)->Arg(8);
BENCHMARK(MenuFrame)->ArgName("bpp")->Arg(32)->Arg(16)->Arg(8);
BENCHMARK(MenuFloor)->ArgName("bpp")->Arg(32)->Arg(16)->Arg(8);
BENCHMARK(PasswordFrame)->ArgName("bpp")->Arg(32)->Arg(16)->Arg(8);
BENCHMARK(PasswordFloor)->ArgName("bpp")->Arg(32)->Arg(16)->Arg(8);

} // namespace
} // namespace pokorina
