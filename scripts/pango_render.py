"""Text and icon glyphs drawn by pango-view, for the scripts that write the bundled pictures.

Needs pango-view (package pango1.0-tools) and, for icons, the Material Icons font (package
fonts-material-design-icons-iconfont, Apache-2.0); scripts/setup installs both. Icons are named
as in that font ("search", "arrow_back_ios_new"); their code points come from the package's own
table, so a misspelt name fails instead of drawing the name's letters.
"""
import os
import re
import shutil
import struct
import subprocess
import tempfile
import zlib

ICON_FAMILY = "Material Icons"
ICON_FONT = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
ICON_TABLE = "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss"
SETUP_HINT = "install pango1.0-tools and fonts-material-design-icons-iconfont (scripts/setup)"

_code_points = None
_renders = {}


class Missing(RuntimeError):
    pass


def available():
    """Why glyphs cannot be drawn here, or None when they can."""
    if not shutil.which("pango-view"):
        return "pango-view not found; " + SETUP_HINT
    if not (os.path.isfile(ICON_FONT) and os.path.isfile(ICON_TABLE)):
        return "the Material Icons font is not installed; " + SETUP_HINT
    return None


def icon(name):
    """The character of the icon `name`."""
    global _code_points
    if _code_points is None:
        with open(ICON_TABLE, encoding="utf-8") as table:
            _code_points = {m.group(1): int(m.group(2), 16)
                            for m in re.finditer(r'"([a-z0-9_]+)":\s*([0-9a-fA-F]+)', table.read())}
    if name not in _code_points:
        raise Missing("no icon named %r in %s" % (name, ICON_TABLE))
    return chr(_code_points[name])


def read_rgba_png(path):
    """Width, height and rows of bytes of an 8-bit RGBA, non-interlaced PNG (what pango-view writes)."""
    with open(path, "rb") as source:
        data = source.read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour != 6 or interlace:
                return None
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride, bpp = width * 4, 4
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up, corner = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + predictor) & 0xFF
        rows.append(line)
        prev = line
    return width, height, rows


def render(text, font, colour="#ffffff", align="center"):
    """pango-view's picture of `text` in `font` (a description with its size in pixels) on a
    transparent ground: (width, height, RGBA rows), or None without pango-view."""
    key = (text, font, colour, align)
    if key in _renders:
        return _renders[key]
    tool = shutil.which("pango-view")
    if not tool:
        return None
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "text.png")
        subprocess.run([tool, "--pixels", "--font=" + font, "--foreground=" + colour, "--background=transparent",
                        "--align=" + align, "--margin=0", "-q", "-o", out, "--text", text],
                       check=True)
        picture = read_rgba_png(out)
    _renders[key] = picture
    return picture


def coverage(text, font):
    """The ink of `text` as rows of opacities 0 to 255, with its width and height."""
    width, height, rows = render(text, font)
    return width, height, [bytes(row[3::4]) for row in rows]


def ink_box(width, height, alpha):
    """The smallest (left, top, right, bottom) holding every inked pixel, or None."""
    xs = [x for row in alpha for x in range(width) if row[x]]
    ys = [y for y in range(height) if any(alpha[y])]
    if not xs:
        return None
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def ink(text, font_family, box_width, box_height):
    """Rows of opacities of `text`'s ink, as large as fits in box_width x box_height pixels."""
    probe = 100
    width, height, alpha = coverage(text, "%s %dpx" % (font_family, probe))
    box = ink_box(width, height, alpha)
    scale = min(box_width / (box[2] - box[0]), box_height / (box[3] - box[1]))
    size = max(4, int(probe * scale))
    for _ in range(4):
        width, height, alpha = coverage(text, "%s %dpx" % (font_family, size))
        left, top, right, bottom = ink_box(width, height, alpha)
        if right - left <= box_width and bottom - top <= box_height:
            return [row[left:right] for row in alpha[top:bottom]]
        size -= 1
    return [row[left:right] for row in alpha[top:bottom]]


def icon_ink(name, box_width, box_height):
    """The ink of the icon `name`, as large as fits in the box."""
    return ink(icon(name), ICON_FAMILY, box_width, box_height)


def morph(alpha, radius, grow):
    """The ink grown (or shrunk) by `radius` pixels, with `radius` pixels of margin added."""
    r = max(1, int(round(radius)))
    height, width = len(alpha), len(alpha[0]) if alpha else 0
    offsets = [(dx, dy) for dy in range(-r, r + 1) for dx in range(-r, r + 1) if dx * dx + dy * dy <= r * r]
    out = []
    for y in range(-r, height + r):
        row = bytearray(width + 2 * r)
        for x in range(-r, width + r):
            values = [alpha[y + dy][x + dx] if 0 <= y + dy < height and 0 <= x + dx < width else 0 for dx, dy in offsets]
            row[x + r] = max(values) if grow else min(values)
        out.append(bytes(row))
    return out, r


def outline_of(alpha, stroke):
    """A filled glyph's edge: the ink less the ink shrunk by `stroke` pixels."""
    shrunk, r = morph(alpha, stroke, grow=False)
    return [bytes(max(0, a - shrunk[y + r][x + r]) for x, a in enumerate(row)) for y, row in enumerate(alpha)]
