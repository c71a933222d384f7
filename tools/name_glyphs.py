#!/usr/bin/env python3
"""Prints the code point ranges a player name may use: the characters that both faces the game draws text
with (DejaVu Sans and DejaVu Sans Bold) have a glyph for, less those that are no visible character of one
line (controls, format and bidirectional marks, separators other than the space, combining marks, private
use, U+FFFD). The output is the table in src/platform/render/NameGlyphs.cpp.

    tools/name_glyphs.py [/usr/share/fonts/truetype/dejavu]
"""
import struct
import sys
import unicodedata

EXCLUDED = {"Cc", "Cf", "Cs", "Co", "Cn", "Zl", "Zp", "Mn", "Me"}


def cmap(path):
    data = open(path, "rb").read()
    count = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(count):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag] = offset
    base = tables[b"cmap"]
    subtables = struct.unpack(">H", data[base + 2:base + 4])[0]
    best = None
    for i in range(subtables):
        platform, encoding, offset = struct.unpack(">HHI", data[base + 4 + 8 * i:base + 12 + 8 * i])
        fmt = struct.unpack(">H", data[base + offset:base + offset + 2])[0]
        if platform in (0, 3) and fmt in (4, 12) and (best is None or fmt > best[0]):
            best = (fmt, base + offset)
    fmt, at = best
    points = set()
    if fmt == 12:
        groups = struct.unpack(">I", data[at + 12:at + 16])[0]
        for g in range(groups):
            start, end, glyph = struct.unpack(">III", data[at + 16 + 12 * g:at + 28 + 12 * g])
            if glyph != 0:
                points.update(range(start, end + 1))
        return points
    segments = struct.unpack(">H", data[at + 6:at + 8])[0] // 2
    ends = struct.unpack(">%dH" % segments, data[at + 14:at + 14 + 2 * segments])
    starts_at = at + 16 + 2 * segments
    starts = struct.unpack(">%dH" % segments, data[starts_at:starts_at + 2 * segments])
    deltas = struct.unpack(">%dh" % segments, data[starts_at + 2 * segments:starts_at + 4 * segments])
    offsets_at = starts_at + 4 * segments
    offsets = struct.unpack(">%dH" % segments, data[offsets_at:offsets_at + 2 * segments])
    for s in range(segments):
        for c in range(starts[s], ends[s] + 1):
            if c == 0xFFFF:
                continue
            if offsets[s] == 0:
                glyph = (c + deltas[s]) & 0xFFFF
            else:
                where = offsets_at + 2 * s + offsets[s] + 2 * (c - starts[s])
                glyph = struct.unpack(">H", data[where:where + 2])[0]
                if glyph != 0:
                    glyph = (glyph + deltas[s]) & 0xFFFF
            if glyph != 0:
                points.add(c)
    return points


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/fonts/truetype/dejavu"
    both = cmap(folder + "/DejaVuSans.ttf") & cmap(folder + "/DejaVuSans-Bold.ttf")
    allowed = sorted(c for c in both if c == 0x20 or (unicodedata.category(chr(c)) not in EXCLUDED
                                                       and unicodedata.category(chr(c)) != "Zs" and c != 0xFFFD))
    ranges = []
    for c in allowed:
        if ranges and ranges[-1][1] == c - 1:
            ranges[-1][1] = c
        else:
            ranges.append([c, c])
    line = "   "
    for first, last in ranges:
        item = " {0x%04X, 0x%04X}," % (first, last)
        if len(line) + len(item) > 110:
            print(line)
            line = "   "
        line += item
    print(line)
    print("// %d characters in %d ranges" % (len(allowed), len(ranges)), file=sys.stderr)


main()
