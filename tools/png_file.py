"""Writes 8-bit RGBA PNG files with the standard library only (zlib and struct),
for the scripts that draw the game's sprites and textures. The same pixels
always give the same bytes, so committed pictures can be checked against the
scripts that made them.
"""

import struct
import zlib


def to_byte(v):
    """A channel in [0, 1] as a byte, rounded and clamped."""
    return max(0, min(255, int(round(v * 255.0))))


def write_png(path, width, height, rows):
    """rows: top row first, each a list of (r, g, b, a) bytes (0-255)."""
    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter type None
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
