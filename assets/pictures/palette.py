"""The game's 8-bit colour table and the colour checks that keep artwork off the colour keys.

In 8-bit mode the display uses a combined table: the sixteen standard colours first, then the
colours of imgLamp's 256-entry table that are not among them. The lamp file is the game's only
8-bit picture, so its table carries a palette chosen for all five pictures (median cut over
their artwork), and every picture keeps its colours in 8-bit mode as well as the table allows.
"""

STANDARD_COLOURS = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (128, 128, 128),
    (192, 192, 192), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def rgb565(colour):
    """The 16-bit pixel value a colour becomes in the game's 16-bit display mode."""
    r, g, b = colour[:3]
    return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3


def _median_cut(counts, boxes_wanted):
    """Splits the weighted colours into boxes along their widest channel at the weighted
    median, the box with the most weight times spread first, and returns each box's mean."""

    def measured(box):
        ranges = [max(c[i] for c, _ in box) - min(c[i] for c, _ in box) for i in range(3)]
        return {"colours": box, "weight": sum(n for _, n in box), "ranges": ranges}

    boxes = [measured(sorted(counts.items()))]
    while len(boxes) < boxes_wanted:
        splittable = [b for b in boxes if len(b["colours"]) > 1]
        if not splittable:
            break
        box = max(splittable, key=lambda b: (b["weight"] * max(b["ranges"]), b["colours"][0]))
        boxes.remove(box)
        channel = box["ranges"].index(max(box["ranges"]))
        colours = sorted(box["colours"], key=lambda c: (c[0][channel], c[0]))
        half = box["weight"] / 2
        running = 0
        cut = len(colours) - 1
        for index, (_, n) in enumerate(colours[:-1]):
            running += n
            if running >= half:
                cut = index + 1
                break
        boxes.extend([measured(colours[:cut]), measured(colours[cut:])])
    means = []
    for box in boxes:
        total = box["weight"]
        means.append(tuple(round(sum(c[i] * n for c, n in box["colours"]) / total)
                           for i in range(3)))
    return means


def lamp_table(artwork_counts, exact_colours):
    """The 256-entry colour table of imgLamp: black (the lamp key) at entry 0, the exact colours
    next, then median-cut colours of all artwork until 240 entries are not standard colours,
    then the remaining standard colours, which the combined table skips as already present."""
    table = [(0, 0, 0)]
    for colour in exact_colours:
        if colour not in table:
            table.append(colour)
    own = [c for c in table if c not in STANDARD_COLOURS]
    wanted = 240 - len(own)
    candidates = _median_cut(artwork_counts, wanted + 40)
    for colour in candidates:
        if len(own) == 240:
            break
        if colour not in table and colour not in STANDARD_COLOURS:
            table.append(colour)
            own.append(colour)
    for colour in STANDARD_COLOURS:
        if len(table) == 256:
            break
        if colour not in table:
            table.append(colour)
    while len(table) < 256:
        table.append((0, 0, 0))
    return table


def combined_table(table):
    """The display's 8-bit colour table: the standard colours, then the lamp table's others."""
    combined = list(STANDARD_COLOURS)
    for colour in table:
        if len(combined) == 256:
            break
        if colour not in combined:
            combined.append(colour)
    return combined


def nearest_index(table, colour, cache):
    """The index of the table entry closest to colour (squared RGB distance, lowest index on
    ties), as the display's 8-bit mode picks it."""
    found = cache.get(colour)
    if found is None:
        r, g, b = colour[:3]
        best = None
        for index, (tr, tg, tb) in enumerate(table):
            distance = (tr - r) ** 2 + (tg - g) ** 2 + (tb - b) ** 2
            if best is None or distance < best[0]:
                best = (distance, index)
        found = best[1]
        cache[colour] = found
    return found
