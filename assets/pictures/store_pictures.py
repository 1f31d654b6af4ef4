"""Turns the rendered sources (RGBA PNGs from rsvg-convert) into the game's stored pictures.

usage: store_pictures.py RENDER_FOLDER PICTURE_FOLDER

Keyed pictures get hard edges: a pixel less than half covered becomes the key colour, any other
pixel keeps its artwork colour at full opacity, so no fringe blends into the key. The build then
refuses any artwork pixel that the 16-bit or 8-bit display would show as the key, and any panel
whose reel windows are not exactly the key.
"""

import sys
from collections import Counter

import imagefiles
import palette

AQUA = (0, 255, 255)
BLACK = (0, 0, 0)
YELLOW = (255, 255, 0)
OLIVE = (192, 192, 0)

# name, size, colour key (None: opaque), whether transparency in the render becomes the key
PICTURES = [
    ("imgPanel", 640, 240, AQUA, False),
    ("imgLamp", 260, 20, BLACK, True),
    ("imgSymbol", 300, 40, YELLOW, True),
    ("imgDancer", 262, 240, AQUA, True),
    ("imgReelBack", 400, 40, None, False),
]

# the reel windows of both panel patterns, inclusive pixel ranges
PANEL_WINDOWS = [(30, 84), (94, 148), (158, 213)]
PANEL_WINDOW_ROWS = (89, 229)

# lamp colours that must come out exactly, so they get their own table entries
LAMP_COLOURS = [(204, 51, 153), (255, 204, 255), (255, 0, 0)]


class PictureFault(Exception):
    pass


def in_panel_window(x, y):
    column = x % 320
    return (PANEL_WINDOW_ROWS[0] <= y <= PANEL_WINDOW_ROWS[1] and
            any(left <= column <= right for left, right in PANEL_WINDOWS))


def load(folder, name, width, height, key, keyed_by_alpha):
    found_width, found_height, rows = imagefiles.read_png(f"{folder}/{name}.png")
    if (found_width, found_height) != (width, height):
        raise PictureFault(f"{name}: rendered {found_width}x{found_height}, "
                           f"expected {width}x{height}")
    pixels = []
    for y, row in enumerate(rows):
        line = []
        for x, (r, g, b, a) in enumerate(row):
            if keyed_by_alpha:
                line.append(key if a < 128 else (r, g, b))
            elif a != 255:
                raise PictureFault(f"{name}: pixel ({x}, {y}) is not opaque")
            else:
                line.append((r, g, b))
        pixels.append(line)
    return pixels


def artwork(name, pixels, key):
    """Every (x, y, colour) of the picture that is not transparent in the game."""
    for y, row in enumerate(pixels):
        for x, colour in enumerate(row):
            if name == "imgPanel":
                if not in_panel_window(x, y):
                    yield x, y, colour
            elif colour != key:
                yield x, y, colour


def check_panel_windows(pixels):
    for y, row in enumerate(pixels):
        for x, colour in enumerate(row):
            if in_panel_window(x, y) and colour != AQUA:
                raise PictureFault(f"imgPanel: reel window pixel ({x}, {y}) is {colour}, "
                                   "not aqua")


def check_reel_back(pixels):
    for y, row in enumerate(pixels):
        for x, colour in enumerate(row[:50]):
            if colour != OLIVE:
                raise PictureFault(f"imgReelBack: pattern 0 pixel ({x}, {y}) is {colour}, "
                                   "not olive")


def check_keys(name, pixels, key, combined):
    """Artwork must stay off the key after the 16-bit and the 8-bit conversion."""
    key_index = combined.index(key)
    cache = {}
    faults = []
    for x, y, colour in artwork(name, pixels, key):
        if (palette.rgb565(colour) == palette.rgb565(key) or
                palette.nearest_index(combined, colour, cache) == key_index):
            faults.append((x, y, colour))
    if faults:
        shown = ", ".join(f"({x}, {y}) {c}" for x, y, c in faults[:5])
        raise PictureFault(f"{name}: {len(faults)} artwork pixels would show as the key "
                           f"{key}: {shown}")


def store(render_folder, picture_folder):
    pictures = {}
    for name, width, height, key, keyed_by_alpha in PICTURES:
        pictures[name] = load(render_folder, name, width, height, key, keyed_by_alpha)
    check_panel_windows(pictures["imgPanel"])
    check_reel_back(pictures["imgReelBack"])

    counts = Counter()
    for name, _, _, key, _ in PICTURES:
        counts.update(colour for _, _, colour in artwork(name, pictures[name], key))
    table = palette.lamp_table(counts, LAMP_COLOURS + [OLIVE])
    combined = palette.combined_table(table)

    lamp_cache = {}
    lamp_indices = [[0 if colour == BLACK else palette.nearest_index(table, colour, lamp_cache)
                     for colour in row] for row in pictures["imgLamp"]]
    if any(colour != BLACK and table[index] == BLACK
           for row, source in zip(lamp_indices, pictures["imgLamp"])
           for index, colour in zip(row, source)):
        raise PictureFault("imgLamp: artwork would be stored as the black key")
    pictures["imgLamp"] = [[table[index] for index in row] for row in lamp_indices]

    for name, _, _, key, _ in PICTURES:
        if key is not None:
            check_keys(name, pictures[name], key, combined)

    for name, width, height, _, _ in PICTURES:
        path = f"{picture_folder}/{name}.bmp"
        if name == "imgLamp":
            imagefiles.write_bmp8(path, width, height, lamp_indices, table)
        else:
            imagefiles.write_bmp24(path, width, height, pictures[name])


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        store(sys.argv[1], sys.argv[2])
    except PictureFault as fault:
        print(f"store_pictures: {fault}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
