// The stored pictures: their Windows BMP form, and colour keys that the game can rely on in
// every display depth (24-bit, 16-bit RGB565 and the 8-bit combined colour table).
#include "assets/embed/EmbeddedAssets.h"
#include "tests/assets/LittleEndian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Channels are held as int rather than bytes so that differences between two colours, as taken in
// Nearest and NearestLevel, can go negative.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

// Lets GoogleTest print the two colours when a comparison fails; it has to sit in the namespace of
// Rgb to be found.
std::ostream& operator<<(std::ostream& out, Rgb colour) {
    return out << "(" << colour.r << ", " << colour.g << ", " << colour.b << ")";
}

constexpr Rgb Aqua{0, 255, 255};
constexpr Rgb Black{0, 0, 0};
constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb Olive{192, 192, 0};

constexpr int ImgPanel = 0;
constexpr int ImgLamp = 1;
constexpr int ImgSymbol = 2;
constexpr int ImgDancer = 3;
constexpr int ImgReelBack = 4;

// A parsed BMP file: the fields of its two headers that the game depends on, its colour table
// and its pixels top row first.
struct Bitmap {
    // The unsigned fields are kept as stored, so a test can compare them with what the size and
    // depth of the picture call for.
    std::uint32_t fileSize = 0;
    std::uint32_t pixelOffset = 0;
    std::uint32_t infoSize = 0;
    int width = 0;
    int height = 0;
    int planes = 0;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t tableEntries = 0;
    // Stays empty for a 24-bit picture, whose pixels carry their own colours.
    std::vector<Rgb> table;
    std::vector<Rgb> pixels;

    // Row 0 is the top of the picture. The index is not checked, so x and y must lie within width
    // and height.
    Rgb At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

using pokorina::testing::Read16;
using pokorina::testing::Read32;

// Reads a bottom-up, uncompressed 8 or 24-bit BMP; throws if the bytes cannot hold one.
Bitmap ParseBitmap(std::span<const std::uint8_t> bytes) {
    // 54 bytes are the 14-byte file header and the 40-byte info header. Checking them first keeps
    // every fixed-offset read below in range, the last being the four bytes at 46.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') {
        throw std::runtime_error("not a BMP file");
    }
    Bitmap bitmap;
    bitmap.fileSize = Read32(bytes, 2);
    bitmap.pixelOffset = Read32(bytes, 10);
    bitmap.infoSize = Read32(bytes, 14);
    // Width and height are signed in a BMP, and a negative height means rows stored top first. The
    // cast brings the sign out so that the check below refuses such a file before the values
    // become std::size_t.
    bitmap.width = static_cast<std::int32_t>(Read32(bytes, 18));
    bitmap.height = static_cast<std::int32_t>(Read32(bytes, 22));
    bitmap.planes = Read16(bytes, 26);
    bitmap.bitsPerPixel = Read16(bytes, 28);
    bitmap.compression = Read32(bytes, 30);
    bitmap.tableEntries = Read32(bytes, 46);
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        (bitmap.bitsPerPixel != 8 && bitmap.bitsPerPixel != 24)) {
        throw std::runtime_error("not a bottom-up 8 or 24-bit BMP");
    }
    const auto width = static_cast<std::size_t>(bitmap.width);
    const auto height = static_cast<std::size_t>(bitmap.height);
    const std::size_t tableSize = bitmap.bitsPerPixel == 8 ? 256 : 0;
    // Each stored row is padded to a multiple of 4 bytes: 262 pixels of 24 bits take 786 bytes and
    // are stored in 788, while 260 pixels of 8 bits need no padding.
    const std::size_t rowBytes =
        (width * static_cast<std::size_t>(bitmap.bitsPerPixel) / 8 + 3) / 4 * 4;
    // The loops below index without checks, so both the colour table and the last pixel row must
    // fit. Widening pixelOffset keeps the sum from wrapping at 32 bits where std::size_t is wider.
    if (bytes.size() < 54 + 4 * tableSize ||
        bytes.size() < std::size_t{bitmap.pixelOffset} + rowBytes * height) {
        throw std::runtime_error("BMP cut short");
    }
    for (std::size_t i = 0; i < tableSize; ++i) {
        // A table entry is stored as blue, green, red and a reserved byte, hence the reversed
        // offsets.
        bitmap.table.push_back({bytes[54 + 4 * i + 2], bytes[54 + 4 * i + 1], bytes[54 + 4 * i]});
    }
    for (std::size_t y = 0; y < height; ++y) {
        // The bottom row is stored first: in a picture 240 high, y = 0 is read from stored row
        // 239.
        const std::size_t row = bitmap.pixelOffset + (height - 1 - y) * rowBytes;
        for (std::size_t x = 0; x < width; ++x) {
            if (bitmap.bitsPerPixel == 8) {
                // Any byte is a valid index here, because an 8-bit picture was given a table of
                // exactly 256 entries.
                bitmap.pixels.push_back(bitmap.table[bytes[row + x]]);
            } else {
                const std::size_t at = row + 3 * x;
                bitmap.pixels.push_back({bytes[at + 2], bytes[at + 1], bytes[at]});
            }
        }
    }
    return bitmap;
}

Bitmap Picture(int item) {
    return ParseBitmap(pokorina::PictureFile(item));
}

// The level of a channel of `levels` + 1 levels that the 16-bit display shows nearest to a
// value (the lower of two as near), a level showing as level * 255 / levels rounded down.
int NearestLevel(int value, int levels) {
    int best = 0;
    for (int level = 1; level <= levels; ++level) {
        // The strict comparison keeps the lower level on a tie. For value 192 with 31 levels,
        // level 23 shows as 189 and level 24 as 197, so 23 wins by 3 against 5.
        if (std::abs(level * 255 / levels - value) < std::abs(best * 255 / levels - value)) {
            best = level;
        }
    }
    return best;
}

// the RGB565 value the 16-bit display stores a colour as: its nearest colour
int Rgb565(Rgb colour) {
    // Red takes the top 5 bits, green the middle 6 and blue the low 5. Different colours can share
    // a value: (0, 255, 255) and (3, 254, 255) both give 2047.
    return NearestLevel(colour.r, 31) << 11 | NearestLevel(colour.g, 63) << 5 |
           NearestLevel(colour.b, 31);
}

// The 8-bit display's colour table: the sixteen standard colours, then the lamp picture's
// colours that are not yet present.
std::vector<Rgb> CombinedTable() {
    std::vector<Rgb> combined = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                 {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
                                 {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                 {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    for (const Rgb& colour : Picture(ImgLamp).table) {
        // The table holds 256 entries at most, so the lamp colours are taken in file order and any
        // that come after it is full are left out.
        if (combined.size() < 256 &&
            std::find(combined.begin(), combined.end(), colour) == combined.end()) {
            combined.push_back(colour);
        }
    }
    return combined;
}

// The entry the 8-bit display shows a colour as: the nearest by squared RGB distance.
Rgb Nearest(const std::vector<Rgb>& table, Rgb colour) {
    Rgb best = table.front();
    // A negative distance marks that no entry has been measured yet. On a tie the earlier entry
    // stays, so the order built in CombinedTable matters.
    int bestDistance = -1;
    for (const Rgb& entry : table) {
        const int distance = (entry.r - colour.r) * (entry.r - colour.r) +
                             (entry.g - colour.g) * (entry.g - colour.g) +
                             (entry.b - colour.b) * (entry.b - colour.b);
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = entry;
        }
    }
    return best;
}

// The panel is two halves of 320 columns with the same windows, so x = 350 is tested as column 30.
// All bounds are inclusive: the first window spans 55 columns and 141 rows.
bool InPanelWindow(int x, int y) {
    const int column = x % 320;
    return y >= 89 && y <= 229 &&
           ((column >= 30 && column <= 84) || (column >= 94 && column <= 148) ||
            (column >= 158 && column <= 213));
}

struct PictureForm {
    int item;
    int width;
    int height;
    int bitsPerPixel;
};

constexpr std::array<PictureForm, 5> Forms = {{{ImgPanel, 640, 240, 24},
                                               {ImgLamp, 260, 20, 8},
                                               {ImgSymbol, 300, 40, 24},
                                               {ImgDancer, 262, 240, 24},
                                               {ImgReelBack, 400, 40, 24}}};

TEST(PictureFiles, EachIsAnUncompressedBottomUpBitmapOfItsSizeAndDepth) {
    for (const PictureForm& form : Forms) {
        SCOPED_TRACE("picture item " + std::to_string(form.item));
        const std::span<const std::uint8_t> bytes = pokorina::PictureFile(form.item);
        const Bitmap bitmap = ParseBitmap(bytes);
        // For the lamps this is 1024 bytes, which puts the pixels at offset 1078 and makes the
        // whole file 1078 + 260 * 20 = 6278 bytes.
        const std::uint32_t tableBytes = form.bitsPerPixel == 8 ? 256 * 4 : 0;
        const auto rowBytes =
            static_cast<std::uint32_t>((form.width * form.bitsPerPixel / 8 + 3) / 4 * 4);
        // ParseBitmap reads the colour table at offset 54, which is right only behind a 40-byte
        // info header.
        EXPECT_EQ(bitmap.infoSize, 40u);
        EXPECT_EQ(bitmap.width, form.width);
        EXPECT_EQ(bitmap.height, form.height);
        EXPECT_EQ(bitmap.planes, 1);
        EXPECT_EQ(bitmap.bitsPerPixel, form.bitsPerPixel);
        EXPECT_EQ(bitmap.compression, 0u);
        EXPECT_EQ(bitmap.pixelOffset, 54u + tableBytes);
        EXPECT_EQ(bitmap.fileSize, bytes.size());
        EXPECT_EQ(bytes.size(),
                  54u + tableBytes + rowBytes * static_cast<std::uint32_t>(form.height));
        if (form.bitsPerPixel == 8) {
            // In a BMP header a count of 0 stands for the full table of the depth, so both values
            // mean 256 entries.
            EXPECT_TRUE(bitmap.tableEntries == 0 || bitmap.tableEntries == 256);
        }
    }
}

TEST(PictureFiles, PanelIsAquaExactlyInItsReelWindows) {
    const Bitmap panel = Picture(ImgPanel);
    for (int y = 0; y < panel.height; ++y) {
        for (int x = 0; x < panel.width; ++x) {
            const Rgb colour = panel.At(x, y);
            if (InPanelWindow(x, y)) {
                ASSERT_EQ(colour, Aqua) << "window pixel (" << x << ", " << y << ")";
            } else {
                // Compared as 16-bit values, which is stricter than comparing the colours: a
                // near-aqua that merges with the key in that depth fails too.
                ASSERT_NE(Rgb565(colour), Rgb565(Aqua)) << "panel pixel (" << x << ", " << y << ")";
            }
        }
    }
}

struct KeyedPicture {
    int item;
    Rgb key;
};

// Artwork is every pixel that is not the key (for the panel: every pixel outside the reel
// windows). None may become the key in the 16-bit or the 8-bit display.
TEST(PictureFiles, NoArtworkTurnsIntoTheColourKeyInAnyDisplayDepth) {
    const std::vector<Rgb> combined = CombinedTable();
    for (const KeyedPicture& keyed :
         {KeyedPicture{ImgPanel, Aqua}, KeyedPicture{ImgLamp, Black},
          KeyedPicture{ImgSymbol, Yellow}, KeyedPicture{ImgDancer, Aqua}}) {
        SCOPED_TRACE("picture item " + std::to_string(keyed.item));
        const Bitmap bitmap = Picture(keyed.item);
        int artwork = 0;
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                const Rgb colour = bitmap.At(x, y);
                // The panel is judged by position, so that an aqua pixel outside the windows
                // counts as artwork and fails instead of being skipped as key.
                const bool isArtwork =
                    keyed.item == ImgPanel ? !InPanelWindow(x, y) : colour != keyed.key;
                if (!isArtwork) {
                    continue;
                }
                ++artwork;
                ASSERT_NE(Rgb565(colour), Rgb565(keyed.key)) << "(" << x << ", " << y << ")";
                // The three keys are among the sixteen standard colours, so each is an entry of
                // the table, and artwork must lie nearer to some other entry.
                ASSERT_NE(Nearest(combined, colour), keyed.key) << "(" << x << ", " << y << ")";
            }
        }
        // Without this, a picture made up entirely of its key would pass with no pixel checked.
        EXPECT_GT(artwork, 0);
    }
}

TEST(PictureFiles, LampsShowTheirLineOffInMagentaAndOnInPinkWithABrightRedDigit) {
    const Bitmap lamps = Picture(ImgLamp);
    const Rgb offOval{204, 51, 153};
    const Rgb onOval{255, 204, 255};
    const Rgb brightRed{255, 0, 0};
    // The patterns lie side by side, 26 pixels wide, and the odd ones are lit: pattern 3 covers
    // columns 78 to 103.
    for (int pattern = 0; pattern < 10; ++pattern) {
        SCOPED_TRACE("lamp pattern " + std::to_string(pattern));
        const bool on = pattern % 2 == 1;
        bool hasOval = false;
        bool hasBrightRed = false;
        for (int y = 0; y < 20; ++y) {
            for (int x = 26 * pattern; x < 26 * pattern + 26; ++x) {
                hasOval = hasOval || lamps.At(x, y) == (on ? onOval : offOval);
                hasBrightRed = hasBrightRed || lamps.At(x, y) == brightRed;
            }
        }
        EXPECT_TRUE(hasOval);
        // Works both ways: a lit pattern must contain bright red and an unlit one must have none.
        EXPECT_EQ(hasBrightRed, on);
    }
}

TEST(PictureFiles, ReelBackgroundZeroIsSolidOlive) {
    const Bitmap backs = Picture(ImgReelBack);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 50; ++x) {
            ASSERT_EQ(backs.At(x, y), Olive) << "(" << x << ", " << y << ")";
        }
    }
}

} // namespace
