#!/usr/bin/env python3
"""Turns a terminal screen dump with colours (tmux capture-pane -p -e) into a
PNG, each cell drawn as a small block that mixes its colours the way a shade
glyph looks, so a frame of the game can be looked at as a picture.

usage: screen_to_png.py DUMP.txt OUT.png [cell_width cell_height]
"""
import re
import struct
import sys
import zlib

PALETTE16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
             (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
             (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
COVERAGE = {'░': 0.25, '▒': 0.5, '▓': 0.75, '█': 1.0}


def parse(text):
    rows = []
    fg, bg = (192, 192, 192), (0, 0, 0)
    for line in text.split('\n'):
        cells = []
        i = 0
        while i < len(line):
            m = re.match(r'\x1b\[([0-9;]*)m', line[i:])
            if m:
                params = [int(p) if p else 0 for p in m.group(1).split(';')]
                j = 0
                while j < len(params):
                    p = params[j]
                    if p == 0:
                        fg, bg = (192, 192, 192), (0, 0, 0)
                    elif p in (38, 48) and j + 4 < len(params) + 0 and params[j + 1] == 2:
                        colour = tuple(params[j + 2:j + 5])
                        if p == 38:
                            fg = colour
                        else:
                            bg = colour
                        j += 4
                    elif 30 <= p <= 37:
                        fg = PALETTE16[p - 30]
                    elif 40 <= p <= 47:
                        bg = PALETTE16[p - 40]
                    elif 90 <= p <= 97:
                        fg = PALETTE16[p - 90 + 8]
                    elif 100 <= p <= 107:
                        bg = PALETTE16[p - 100 + 8]
                    elif p == 39:
                        fg = (192, 192, 192)
                    elif p == 49:
                        bg = (0, 0, 0)
                    j += 1
                i += m.end()
                continue
            if line[i] == '\x1b':
                i += 1
                continue
            ch = line[i]
            cover = COVERAGE.get(ch, 0.0 if ch == ' ' else 0.6)
            cells.append(tuple(int(f * cover + b * (1 - cover)) for f, b in zip(fg, bg)))
            i += 1
        rows.append(cells)
    while rows and not rows[-1]:
        rows.pop()
    return rows


def write_png(path, rows, cw, ch):
    width = max(len(r) for r in rows) * cw
    height = len(rows) * ch
    raw = bytearray()
    for r in rows:
        line = bytearray()
        for c in r:
            line += bytes(c) * cw
        line += b'\x00\x00\x00' * (width // 1 - len(line) // 3)
        for _ in range(ch):
            raw += b'\x00' + line
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 6)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


if __name__ == '__main__':
    cw = int(sys.argv[3]) if len(sys.argv) > 3 else 4
    chh = int(sys.argv[4]) if len(sys.argv) > 4 else 8
    write_png(sys.argv[2], parse(open(sys.argv[1], encoding='utf-8', errors='replace').read()), cw, chh)
