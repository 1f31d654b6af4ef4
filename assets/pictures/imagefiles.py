"""Plain-Python reading and writing of the picture files the game's art pipeline uses.

Pictures are held as (width, height, pixels) with pixels a list of rows, top row first, each
row a list of (r, g, b) or (r, g, b, a) tuples. Only what the pipeline needs is supported:
8-bit RGB/RGBA PNGs without interlace (what rsvg-convert writes) and uncompressed Windows BMPs
of 24 bits, or 8 bits with a 256-entry colour table.
"""

import struct
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """Decodes an 8-bit RGB or RGBA PNG into rows of RGBA tuples."""
    with open(path, "rb") as file:
        data = file.read()
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError(f"{path}: not a PNG file")
    at = len(PNG_SIGNATURE)
    compressed = b""
    width = height = channels = 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ValueError(f"{path}: only 8-bit RGB/RGBA PNGs without interlace are read")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            upper_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                line[i] = (line[i] + _paeth(left, up, upper_left)) & 255
        previous = line
        if channels == 4:
            rows.append([tuple(line[x:x + 4]) for x in range(0, stride, 4)])
        else:
            rows.append([tuple(line[x:x + 3]) + (255,) for x in range(0, stride, 3)])
    return width, height, rows


def write_png(path, width, height, rows):
    """Writes rows of RGB tuples as an 8-bit RGB PNG."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw.extend(pixel[:3])

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as file:
        file.write(PNG_SIGNATURE)
        file.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        file.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        file.write(chunk(b"IEND", b""))


def _bmp_headers(width, height, bits, table_entries):
    row_bytes = (width * bits // 8 + 3) // 4 * 4
    image_bytes = row_bytes * height
    offset = 14 + 40 + 4 * table_entries
    file_header = struct.pack("<2sIHHI", b"BM", offset + image_bytes, 0, 0, offset)
    # 2835 pixels per metre is 72 dots per inch, the usual value of paint programs.
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_bytes,
                              2835, 2835, table_entries, 0)
    return file_header + info_header, row_bytes


def write_bmp24(path, width, height, rows):
    """Writes rows of RGB tuples as an uncompressed bottom-up 24-bit BMP."""
    header, row_bytes = _bmp_headers(width, height, 24, 0)
    body = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b, *_ in row:
            line.extend((b, g, r))
        line.extend(bytes(row_bytes - len(line)))
        body.extend(line)
    with open(path, "wb") as file:
        file.write(header + bytes(body))


def write_bmp8(path, width, height, index_rows, table):
    """Writes rows of colour-table indices as a bottom-up 8-bit BMP with a 256-entry table."""
    if len(table) != 256:
        raise ValueError("the colour table must have exactly 256 entries")
    header, row_bytes = _bmp_headers(width, height, 8, 256)
    body = bytearray()
    for r, g, b in table:
        body.extend((b, g, r, 0))
    for row in reversed(index_rows):
        body.extend(bytes(row) + bytes(row_bytes - width))
    with open(path, "wb") as file:
        file.write(header + bytes(body))


def read_bmp(path):
    """Reads an uncompressed 24-bit or 8-bit BMP into rows of RGB tuples, top row first.

    Returns (width, height, rows, table); table is the colour table of an 8-bit file, else None.
    """
    with open(path, "rb") as file:
        data = file.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if compression != 0 or bits not in (8, 24):
        raise ValueError(f"{path}: only uncompressed 8 or 24-bit BMPs are read")
    table = None
    if bits == 8:
        table = [(data[54 + 4 * i + 2], data[54 + 4 * i + 1], data[54 + 4 * i])
                 for i in range(256)]
    row_bytes = (width * bits // 8 + 3) // 4 * 4
    rows = []
    for y in range(height):
        start = offset + (height - 1 - y) * row_bytes
        if bits == 24:
            rows.append([(data[start + 3 * x + 2], data[start + 3 * x + 1], data[start + 3 * x])
                         for x in range(width)])
        else:
            rows.append([table[data[start + x]] for x in range(width)])
    return width, height, rows, table
