// Build-time check of the stored form of every picture and sound: run by the build with the
// assets folder as its argument; prints what is wrong and exits non-zero so the build fails.
#include "assets/AssetManifest.h" // made by the build from assets/manifest.txt

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// What the manifest promises about one picture, pictures and icons alike. CheckPicture compares it
// with the values in the file's header.
struct PictureForm {
    const char* file; // the file's path in the assets folder
    int width;
    int height;
    int bitsPerPixel;
};

// seconds is the playing time, which CheckSound compares with a tolerance, while bitsPerSample
// must match exactly.
struct SoundForm {
    const char* file;
    int bitsPerSample;
    double seconds;
};

// Each form macro turns one manifest row into an initialiser and drops the fields the check does
// not use. The comma at its end lets rows, and the picture and icon lists, follow one another in
// one array.
#define POKORINA_PICTURE_FORM(index, item, file, width, height, bits, ...)                         \
    {file, width, height, bits},
#define POKORINA_ICON_FORM(item, file, width, height, bits) {file, width, height, bits},
#define POKORINA_SOUND_FORM(index, cue, file, bits, seconds, name) {file, bits, seconds},

constexpr PictureForm pictures[] = {POKORINA_PICTURES(POKORINA_PICTURE_FORM)
                                        POKORINA_ICONS(POKORINA_ICON_FORM)};
constexpr SoundForm sounds[] = {POKORINA_SOUNDS(POKORINA_SOUND_FORM)};

// Little-endian, as BMP and WAVE store their numbers: the bytes 28 00 00 00 give 40. There is no
// bounds check, so callers first make sure that the file holds at least at + 4 bytes.
std::uint32_t Read32(const std::vector<unsigned char>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Read16(const std::vector<unsigned char>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Replaces whatever bytes held. Binary mode keeps the sizes and offsets exact where text mode
// would translate line ends.
bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

// Returns the first fault found, or an empty string if the file passes. The order matters: each
// step relies on the earlier ones, from the length that makes the fixed offsets readable to the
// size that the row arithmetic uses.
std::string CheckPicture(const std::string& folder, const PictureForm& form) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(folder + "/" + form.file, bytes)) {
        return "missing";
    }
    // 54 bytes are the 14-byte file header and the 40-byte information header, so every header
    // read below stays inside the file.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') {
        return "not a BMP file";
    }
    if (Read32(bytes, 14) != 40) {
        return "the information header is not 40 bytes";
    }
    // Read as signed because a BMP with its rows top-down has a negative height, which then fails
    // the comparison with the manifest.
    const auto width = static_cast<std::int32_t>(Read32(bytes, 18));
    const auto height = static_cast<std::int32_t>(Read32(bytes, 22));
    if (width != form.width || height != form.height) {
        return "size " + std::to_string(width) + "x" + std::to_string(height) + ", expected " +
               std::to_string(form.width) + "x" + std::to_string(form.height) + " (rows bottom-up)";
    }
    if (Read16(bytes, 28) != form.bitsPerPixel || Read32(bytes, 30) != 0) {
        return "expected " + std::to_string(form.bitsPerPixel) +
               " bits per pixel without compression";
    }
    // Rows are padded to a multiple of four bytes: 50 pixels at 24 bits take 150 bytes, stored as
    // 152.
    const std::size_t rowBytes =
        (static_cast<std::size_t>(width) * form.bitsPerPixel / 8 + 3) / 4 * 4;
    const std::size_t tableBytes = form.bitsPerPixel == 8 ? 256 * 4 : 0;
    // A count of 0 stands for the full table, 256 colours at 8 bits.
    if (form.bitsPerPixel == 8 && Read32(bytes, 46) != 0 && Read32(bytes, 46) != 256) {
        return "the colour table must have 256 entries";
    }
    const std::size_t pixelOffset = Read32(bytes, 10);
    // At 8 bits the pixels must start at 54 + 1024 = 1078, otherwise at 54.
    if (pixelOffset != 54 + tableBytes) {
        return "pixel data does not follow the header and colour table";
    }
    if (bytes.size() < pixelOffset + rowBytes * static_cast<std::size_t>(height)) {
        return "the pixel data is cut short";
    }
    return {};
}

// Returns the first fault or an empty string, like CheckPicture. The fixed offsets hold only for a
// 12-byte RIFF header, a 24-byte fmt chunk and the data chunk straight after, so that layout is
// checked before the data size is read.
std::string CheckSound(const std::string& folder, const SoundForm& form) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(folder + "/" + form.file, bytes)) {
        return "missing";
    }
    if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 16) != "WAVEfmt ") {
        return "not a RIFF WAVE file starting with its fmt chunk";
    }
    if (Read32(bytes, 16) != 16 || Read16(bytes, 20) != 1 || Read16(bytes, 22) != 1 ||
        Read32(bytes, 24) != 22050 || Read16(bytes, 34) != form.bitsPerSample) {
        return "expected a 16-byte fmt chunk, PCM, mono, 22050 Hz, " +
               std::to_string(form.bitsPerSample) + "-bit";
    }
    if (std::string(bytes.begin() + 36, bytes.begin() + 40) != "data") {
        return "the data chunk must follow the fmt chunk";
    }
    const std::uint32_t dataBytes = Read32(bytes, 40);
    // Chunks are padded to an even length, and the pad byte is not counted in dataBytes: 101 bytes
    // of data make a file of 44 + 101 + 1 = 146 bytes, whose RIFF size is 138.
    if (bytes.size() != 44 + static_cast<std::size_t>(dataBytes) + (dataBytes & 1u) ||
        Read32(bytes, 4) != bytes.size() - 8) {
        return "chunk sizes do not match the file (one data chunk and nothing else)";
    }
    // Mono, so bytes per sample times 22050 is one second: 22050 bytes at 16 bits last 0.5 s.
    const double seconds = dataBytes / (form.bitsPerSample / 8.0) / 22050.0;
    if (std::fabs(seconds - form.seconds) > 0.005) {
        return "lasts " + std::to_string(seconds) + " s, expected " + std::to_string(form.seconds) +
               " s within 5 ms";
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // Counting instead of stopping lets one run report every faulty file, each with its first
    // fault. Exit code 1 means faults, 2 a wrong call.
    int faults = 0;
    for (const PictureForm& form : pictures) {
        if (const std::string fault = CheckPicture(folder, form); !fault.empty()) {
            std::fprintf(stderr, "assets/%s: %s\n", form.file, fault.c_str());
            ++faults;
        }
    }
    for (const SoundForm& form : sounds) {
        if (const std::string fault = CheckSound(folder, form); !fault.empty()) {
            std::fprintf(stderr, "assets/%s: %s\n", form.file, fault.c_str());
            ++faults;
        }
    }
    return faults == 0 ? 0 : 1;
}
