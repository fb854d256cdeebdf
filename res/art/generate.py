#!/usr/bin/python3
"""Draws the setup wizard's bitmaps and its icon into res/art/out/.

    /usr/bin/python3 res/art/generate.py

Needs only Debian's python3-pil and the Liberation and DejaVu fonts. The
output is byte-for-byte the same on every run, and it is committed, so a
build of the program never runs this script.

Everything is drawn from shapes at SS times the final size and scaled down
by area averaging, which gives clean anti-aliased edges; text is rendered
at its final size so that FreeType's hinting keeps it crisp.
"""
import os
import struct

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "out")

SS = 4  # supersampling factor for shapes

ACCENT = (0, 174, 239)
ACCENT_DEEP = (0, 122, 199)
BAND_GREY = (230, 230, 230)
WHITE = (255, 255, 255)
INK = (40, 44, 50)
STEP_GREY = (188, 189, 192)

FONT_DIRS = ("/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/dejavu")


def font(name, size):
    for d in FONT_DIRS:
        path = os.path.join(d, name)
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    raise SystemExit("font %s not found: install fonts-liberation and fonts-dejavu-core" % name)


# ---------------------------------------------------------------------------
# Drawing helpers. A "mask" is an L image at supersampled size; shapes are
# painted onto an RGBA layer through masks.

def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def gradient(size, stops, horizontal=False):
    """RGB image filled with a linear gradient through (position, colour) stops."""
    w, h = size
    n = w if horizontal else h
    line = Image.new("RGB", (n, 1) if horizontal else (1, n))
    px = line.load()
    for i in range(n):
        t = i / max(n - 1, 1)
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if p0 <= t <= p1:
                c = lerp(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 0)
                break
        else:
            c = stops[-1][1]
        px[(i, 0) if horizontal else (0, i)] = c
    return line.resize(size, Image.NEAREST)


def new_mask(size):
    return Image.new("L", size, 0)


def scale_mask(mask, factor):
    return mask.point(lambda v: int(round(v * factor)))


def paint(layer, mask, fill):
    """Paints a colour or an RGB image onto an RGBA layer through a mask."""
    if isinstance(fill, tuple):
        src = Image.new("RGBA", layer.size, fill + (255,))
    else:
        src = fill.convert("RGBA")
    src.putalpha(mask)
    layer.alpha_composite(src)


def blurred(mask, radius):
    return mask.filter(ImageFilter.GaussianBlur(radius))


def down(img):
    return img.reduce(SS)


def rrect_mask(size, box, radius):
    m = new_mask(size)
    ImageDraw.Draw(m).rounded_rectangle(box, radius=radius, fill=255)
    return m


def ellipse_mask(size, box):
    m = new_mask(size)
    ImageDraw.Draw(m).ellipse(box, fill=255)
    return m


def bezier(p0, p1, p2, p3, steps=64):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        x = u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0]
        y = u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]
        pts.append((x, y))
    return pts


def stroke_mask(size, points, width):
    m = new_mask(size)
    d = ImageDraw.Draw(m)
    d.line(points, fill=255, width=int(width), joint="curve")
    r = width / 2
    for x, y in (points[0], points[-1]):
        d.ellipse((x - r, y - r, x + r, y + r), fill=255)
    return m


def sc(*v):
    """Scales coordinates to the supersampled grid."""
    return tuple(x * SS for x in v)


# ---------------------------------------------------------------------------
# The maker's mark: a blue rounded tile carrying a white "V" whose right arm
# is cut by a slanted gap, reading as two strands that meet.

def mark_layer(px, tile=True):
    """The mark as an RGBA image, px pixels square."""
    n = px * SS
    u = n / 100.0
    layer = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    size = (n, n)
    if tile:
        radius = 22 * u if px > 24 else 18 * u
        body = rrect_mask(size, (0, 0, n - 1, n - 1), radius)
        paint(layer, body, gradient(size, [(0, (52, 200, 255)), (1, ACCENT_DEEP)]))
        # Soft sheen over the upper half.
        sheen = rrect_mask(size, (6 * u, 4 * u, n - 6 * u, 52 * u), radius * 0.8)
        sheen = ImageChops.multiply(blurred(sheen, 4 * u), body)
        paint(layer, scale_mask(sheen, 0.22), WHITE)
    # Heavier strokes at small sizes keep the V readable at 16 px.
    t = 1.0 if px > 32 else 1.18
    v = new_mask(size)
    d = ImageDraw.Draw(v)
    d.polygon([(x * u, y * u) for x, y in [(18, 22), (18 + 19 * t, 22), (50, 62), (82 - 19 * t, 22), (82, 22),
                                          (50 + 8 * t, 82), (50 - 8 * t, 82)]], fill=255)
    colour = WHITE if tile else ACCENT
    paint(layer, v, colour)
    return down(layer)


# ---------------------------------------------------------------------------
# Bitmap 149: the background of every page.

def draw_cable(canvas_size):
    """The cable product shot as an RGBA layer (supersampled coordinates)."""
    size = sc(*canvas_size)
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    silhouette = new_mask(size)

    cx, cy = 428, 162  # centre of the shot; plug centre line
    reach = 184        # from the centre to either plug's tip
    box = (cx - 54, 176, cx + 54, 226)
    box_mid = (box[1] + box[3]) / 2 + 2

    # Cable runs: from each plug's strain relief down into the bridge box.
    left_run = bezier(sc(cx - reach + 68, cy), sc(cx - 76, cy), sc(cx - 76, box_mid + 4), sc(box[0] + 2, box_mid))
    right_run = bezier(sc(box[2] - 2, box_mid), sc(cx + 76, box_mid + 4), sc(cx + 76, cy), sc(cx + reach - 68, cy))
    cable_w = 5.2 * SS
    for run in (left_run, right_run):
        m = stroke_mask(size, run, cable_w)
        silhouette = ImageChops.lighter(silhouette, m)
        paint(layer, m, (34, 36, 41))
        # Rounded-tube highlight along the upper side of the cable.
        hl = stroke_mask(size, [(x, y - 1.3 * SS) for x, y in run], 1.6 * SS)
        hl = ImageChops.multiply(blurred(hl, 0.8 * SS), m)
        paint(layer, scale_mask(hl, 0.55), (150, 156, 166))

    def plug(direction):
        # direction -1: plug points left; +1: points right. x0 is the outer tip.
        def X(x):
            return cx - reach + x if direction < 0 else cx + reach - x
        parts = []
        # Strain relief: a short taper from the housing to the cable.
        relief = new_mask(size)
        xa, xb = X(58), X(72)
        taper = [(xa, cy - 7.5), (xb, cy - 4), (xb, cy + 4), (xa, cy + 7.5)]
        ImageDraw.Draw(relief).polygon([sc(*p) for p in taper], fill=255)
        relief = ImageChops.lighter(relief, stroke_mask(size, [sc(xa, cy), sc(xb, cy)], 7 * SS))
        parts.append((relief, gradient(size, [(0, (30, 31, 35)), (1, (30, 31, 35))]),
                      (cy - 7.5, cy + 7.5)))
        # Housing: moulded black plastic.
        hx0, hx1 = sorted((X(22), X(60)))
        housing = rrect_mask(size, sc(hx0, cy - 13, hx1, cy + 13), 5 * SS)
        parts.append((housing, None, (cy - 13, cy + 13)))
        # Metal shell of the connector.
        sx0, sx1 = sorted((X(0), X(24)))
        shell = rrect_mask(size, sc(sx0, cy - 9.5, sx1, cy + 9.5), 1.2 * SS)
        parts.append((shell, "metal", (cy - 9.5, cy + 9.5)))
        for m, fill, (y0, y1) in parts:
            nonlocal_sil[0] = ImageChops.lighter(nonlocal_sil[0], m)
            if fill is None:
                g = gradient(size, [(0, (88, 92, 100)), (sc(y0)[0] / size[1], (88, 92, 100)),
                                    (sc(y0 + 4)[0] / size[1], (52, 55, 61)),
                                    (sc(y1)[0] / size[1], (18, 19, 22)), (1, (18, 19, 22))])
                paint(layer, m, g)
                # Gloss on the moulding and a thin rim light.
                gl = rrect_mask(size, sc(hx0 + 3, cy - 11, hx1 - 3, cy - 3), 3 * SS)
                paint(layer, scale_mask(ImageChops.multiply(blurred(gl, 1.5 * SS), m), 0.35), WHITE)
                # Grip ribs across the housing.
                ribs = new_mask(size)
                rd = ImageDraw.Draw(ribs)
                for k in range(4):
                    rx = X(44 + 3.2 * k)
                    rd.line([sc(rx, cy - 9), sc(rx, cy + 9)], fill=255, width=int(0.9 * SS))
                paint(layer, scale_mask(ImageChops.multiply(ribs, m), 0.45), (10, 10, 12))
            elif fill == "metal":
                g = gradient(size, [(0, (238, 240, 243)), (sc(y0)[0] / size[1], (238, 240, 243)),
                                    (sc(y0 + 6)[0] / size[1], (198, 203, 210)),
                                    (sc(y0 + 11)[0] / size[1], (150, 156, 165)),
                                    (sc(y1)[0] / size[1], (212, 216, 221)), (1, (212, 216, 221))])
                paint(layer, m, g)
                # The two square windows of the shell, set in near the tip.
                holes = new_mask(size)
                hd = ImageDraw.Draw(holes)
                for hy in (cy - 6.5, cy + 2.5):
                    hxa, hxb = sorted((X(4), X(8.5)))
                    hd.rectangle(sc(hxa, hy, hxb, hy + 4), fill=255)
                paint(layer, holes, (58, 62, 70))
                # Crisp specular line along the upper edge of the shell.
                glint = new_mask(size)
                ImageDraw.Draw(glint).line([sc(sx0 + 1, cy - 7.6), sc(sx1 - 1, cy - 7.6)], fill=255,
                                          width=int(0.8 * SS))
                paint(layer, scale_mask(glint, 0.9), WHITE)
            else:
                paint(layer, m, fill)

    nonlocal_sil = [silhouette]
    plug(-1)
    plug(+1)
    silhouette = nonlocal_sil[0]

    # Bridge box: a soft-edged black module with a status light.
    bm = rrect_mask(size, sc(*box), 13 * SS)
    silhouette = ImageChops.lighter(silhouette, bm)
    y0 = sc(box[1])[0] / size[1]
    y1 = sc(box[3])[0] / size[1]
    paint(layer, bm, gradient(size, [(0, (96, 100, 108)), (y0, (96, 100, 108)),
                                     (y0 + (y1 - y0) * 0.12, (62, 65, 72)),
                                     (y0 + (y1 - y0) * 0.55, (34, 36, 40)), (y1, (16, 17, 19)),
                                     (1, (16, 17, 19))]))
    # Top face bevel: an inset lighter panel.
    inner = rrect_mask(size, sc(box[0] + 5, box[1] + 4, box[2] - 5, box[3] - 6), 10 * SS)
    ring = ImageChops.subtract(bm, inner)
    paint(layer, scale_mask(ImageChops.multiply(blurred(ring, 1.2 * SS), bm), 0.25), WHITE)
    gloss = rrect_mask(size, sc(box[0] + 10, box[1] + 5, box[2] - 10, box[1] + 18), 7 * SS)
    paint(layer, scale_mask(ImageChops.multiply(blurred(gloss, 2 * SS), inner), 0.28), WHITE)
    # Embossed maker's mark on the lid.
    mk = mark_layer(14, tile=False)
    mk_alpha = mk.getchannel("A").resize((14 * SS, 14 * SS), Image.LANCZOS)
    m = new_mask(size)
    mx, my = sc(box[0] + 14, int(box_mid) - 9)
    m.paste(mk_alpha, (mx, my))
    paint(layer, scale_mask(m, 0.8), (120, 126, 136))
    # Status light with its glow.
    lx, ly = box[2] - 16, int(box_mid) - 2
    glow = blurred(ellipse_mask(size, sc(lx - 5, ly - 5, lx + 5, ly + 5)), 2.5 * SS)
    paint(layer, scale_mask(ImageChops.multiply(glow, bm), 0.8), ACCENT)
    paint(layer, ellipse_mask(size, sc(lx - 2.2, ly - 2.2, lx + 2.2, ly + 2.2)), (120, 220, 255))
    paint(layer, ellipse_mask(size, sc(lx - 1.0, ly - 1.4, lx + 0.6, ly + 0.2)), WHITE)

    return down(layer), down(silhouette)


def background():
    w, h = 640, 480
    img = Image.new("RGB", (w, h), WHITE)
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, w - 1, 49), fill=BAND_GREY)
    d.rectangle((0, 430, w - 1, h - 1), fill=BAND_GREY)
    d.line((213, 50, 213, 429), fill=(0, 0, 0))

    # Top band: the maker's mark and wordmark on the left ...
    mark = mark_layer(30)
    img.paste(mark, (16, 10), mark)
    d.text((54, 25), "Varnex", font=font("DejaVuSans-Bold.ttf", 23), fill=(52, 56, 64), anchor="lm")
    # ... the product title on the right, under a thin rule of the accent.
    right = 624
    d.text((right, 22), "Corrivane Cable", font=font("LiberationSans-Bold.ttf", 19), fill=INK, anchor="rs")
    d.text((right, 39), "for Windows 7", font=font("LiberationSans-Regular.ttf", 13),
           fill=(96, 100, 108), anchor="rs")
    title_w = d.textlength("Corrivane Cable", font=font("LiberationSans-Bold.ttf", 19))
    sep_x = int(right - title_w) - 14
    d.line((sep_x, 12, sep_x, 37), fill=(196, 198, 202))
    d.rectangle((sep_x - 3, 12, sep_x - 1, 37), fill=BAND_GREY)

    # The cable, lying on the white panel with a soft contact shadow.
    cable, sil = draw_cable((w, h))
    shadow = sil.filter(ImageFilter.GaussianBlur(3.2))
    shadow = ImageChops.offset(shadow, 2, 5)
    shadow = scale_mask(shadow, 0.30)
    base = img.convert("RGBA")
    paint(base, shadow, (40, 44, 52))
    base.alpha_composite(cable)
    img = base.convert("RGB")
    return img


# ---------------------------------------------------------------------------
# Page pictures 161 to 163.

def information():
    w, h = 139, 124
    size = sc(w, h)
    layer = Image.new("RGBA", size, (255, 255, 255, 255))
    # Speech bubble with its tail at the lower left.
    bubble = rrect_mask(size, sc(10, 8, 129, 94), 24 * SS)
    tail = new_mask(size)
    ImageDraw.Draw(tail).polygon([sc(34, 84), sc(62, 88), sc(26, 116)], fill=255)
    bubble = ImageChops.lighter(bubble, blurred(tail, 0.3 * SS))
    shadow = ImageChops.offset(blurred(bubble, 3 * SS), 2 * SS, 4 * SS)
    paint(layer, scale_mask(shadow, 0.22), (30, 60, 90))
    paint(layer, bubble, ACCENT_DEEP)
    inner = bubble.filter(ImageFilter.MinFilter(2 * (int(2.2 * SS) // 2) + 1))
    paint(layer, inner, gradient(size, [(0, (250, 253, 255)), (0.75, (214, 236, 250)), (1, (214, 236, 250))]))
    # The "i": a round dot over a stem with a foot.
    glyph = ellipse_mask(size, sc(61, 18, 78, 35))
    gd = ImageDraw.Draw(glyph)
    gd.rounded_rectangle(sc(61.5, 41, 77.5, 82), radius=2 * SS, fill=255)
    gd.rounded_rectangle(sc(54, 41, 77.5, 48), radius=2 * SS, fill=255)
    gd.rounded_rectangle(sc(54, 75, 85, 82), radius=2 * SS, fill=255)
    paint(layer, glyph, gradient(size, [(0, ACCENT), (0.7, ACCENT_DEEP), (1, ACCENT_DEEP)]))
    return down(layer).convert("RGB")


def round_sign(top, bottom, rim, symbol):
    w, h = 96, 95
    size = sc(w, h)
    layer = Image.new("RGBA", size, (255, 255, 255, 255))
    disc = ellipse_mask(size, sc(6, 4, 90, 88))
    shadow = ImageChops.offset(blurred(disc, 2.5 * SS), 0, 3 * SS)
    paint(layer, scale_mask(shadow, 0.25), (40, 30, 20))
    paint(layer, disc, rim)
    face = ellipse_mask(size, sc(8, 6, 88, 86))
    paint(layer, face, gradient(size, [(0, top), (0.06, top), (0.92, bottom), (1, bottom)]))
    # Glassy highlight over the upper part of the disc.
    hl = ImageChops.multiply(blurred(ellipse_mask(size, sc(18, 9, 78, 46)), 3 * SS), face)
    paint(layer, scale_mask(hl, 0.30), WHITE)
    sym = new_mask(size)
    symbol(ImageDraw.Draw(sym))
    # A faint shade under the symbol lifts it off the face.
    paint(layer, scale_mask(ImageChops.offset(blurred(sym, 1.2 * SS), 0, SS), 0.25), (60, 20, 0))
    paint(layer, sym, WHITE)
    return down(layer).convert("RGB")


def cross(d):
    c = (48 * SS, 46 * SS)
    a = 17 * SS
    for s in (1, -1):
        d.line([(c[0] - a, c[1] - s * a), (c[0] + a, c[1] + s * a)], fill=255, width=int(10 * SS))
    r = 5 * SS
    for dx, dy in ((-a, -a), (a, a), (-a, a), (a, -a)):
        d.ellipse((c[0] + dx - r, c[1] + dy - r, c[0] + dx + r, c[1] + dy + r), fill=255)


def exclamation(d):
    d.polygon([sc(41.5, 19), sc(54.5, 19), sc(51.5, 58), sc(44.5, 58)], fill=255)
    d.ellipse(sc(41.5, 13, 54.5, 26), fill=255)
    d.ellipse(sc(41, 63, 55, 77), fill=255)


# ---------------------------------------------------------------------------
# Step strips 164 and 165. The digits sit on the centre lines of the three
# step labels that the wizard draws beside the strip.

STEP_CENTRES = (32, 102, 175)


def step_strip(current):
    w, h = 31, 189
    img = Image.new("RGB", (w, h), WHITE)
    size = sc(w, h)
    frame = Image.new("RGBA", size, (0, 0, 0, 0))
    cy = STEP_CENTRES[current - 1]
    outer = rrect_mask(size, sc(2, cy - 13, 29, cy + 14), 4 * SS)
    inner = rrect_mask(size, sc(4, cy - 11, 27, cy + 12), 2.5 * SS)
    paint(frame, ImageChops.subtract(outer, inner), ACCENT)
    frame = down(frame)
    img.paste(frame, (0, 0), frame)
    d = ImageDraw.Draw(img)
    f = font("LiberationSans-Bold.ttf", 20)
    for n, y in enumerate(STEP_CENTRES, start=1):
        d.text((15.5, y + 1), str(n), font=f, fill=INK if n == current else STEP_GREY, anchor="mm")
    return img


# ---------------------------------------------------------------------------
# Icon 150: the maker's mark, in every size the shell asks for.

ICON_SIZES = ((16, 16), (24, 24), (32, 32), (48, 48), (64, 64), (128, 128), (256, 256), (251, 229))


def icon_image(w, h):
    side = min(w, h)
    # The tile keeps a one-pixel margin from 32 px up, as the shell's own icons do.
    margin = 0 if side < 32 else max(1, side // 32)
    mark = mark_layer(side - 2 * margin)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    img.paste(mark, ((w - mark.width) // 2, (h - mark.height) // 2))
    return img


def and_mask(transparent, w, h):
    """1-bpp mask rows, bottom-up, each padded to 4 bytes; bit set = transparent."""
    stride = (w + 31) // 32 * 4
    out = bytearray()
    for y in reversed(range(h)):
        row = bytearray(stride)
        for x in range(w):
            if transparent[y * w + x]:
                row[x >> 3] |= 0x80 >> (x & 7)
        out += row
    return bytes(out)


def dib_32(img):
    w, h = img.size
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = img.transpose(Image.FLIP_TOP_BOTTOM).tobytes("raw", "BGRA")
    alpha = img.getchannel("A").tobytes()
    return header + pixels + and_mask([a == 0 for a in alpha], w, h)


def dib_8(img):
    w, h = img.size
    alpha = img.getchannel("A").tobytes()
    transparent = [a < 128 for a in alpha]
    flat = Image.new("RGB", (w, h), WHITE)
    flat.paste(img, (0, 0), img)
    # 255 colours for the picture; index 255 stays black for the masked pixels.
    q = flat.quantize(colors=255, method=Image.MEDIANCUT, dither=Image.NONE)
    palette = q.getpalette()[:255 * 3]
    palette += [0] * (256 * 3 - len(palette))
    index = bytearray(q.tobytes())
    for i, t in enumerate(transparent):
        if t:
            index[i] = 255
    stride = (w + 3) & ~3
    rows = bytearray()
    for y in reversed(range(h)):
        rows += index[y * w:(y + 1) * w] + bytes(stride - w)
    rgbquads = b"".join(bytes((palette[3 * i + 2], palette[3 * i + 1], palette[3 * i], 0)) for i in range(256))
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 8, 0, 0, 0, 0, 256, 0)
    return header + rgbquads + bytes(rows) + and_mask(transparent, w, h)


def write_ico(path, images):
    """images: list of (width, height, bits per pixel, DIB bytes)."""
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    blobs = []
    for w, h, bpp, data in images:
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, bpp, len(data), offset)
        offset += len(data)
        blobs.append(data)
    for b in blobs:
        out += b
    with open(path, "wb") as f:
        f.write(out)


def icon():
    entries = []
    for w, h in ICON_SIZES:
        img = icon_image(w, h)
        entries.append((w, h, 32, dib_32(img)))
        entries.append((w, h, 8, dib_8(img)))
    return entries


# ---------------------------------------------------------------------------

def write_bmp(path, img, bpp):
    """Uncompressed bottom-up BMP. 32-bpp files carry 0 in every alpha byte."""
    w, h = img.size
    rgb = img.convert("RGB")
    if bpp == 24:
        raw = rgb.tobytes("raw", "BGR")
        row = 3 * w
    else:
        r, g, b = rgb.split()
        raw = Image.merge("RGBA", (r, g, b, Image.new("L", (w, h), 0))).tobytes("raw", "BGRA")
        row = 4 * w
    stride = (row + 3) & ~3
    pixels = b"".join(raw[y * row:(y + 1) * row] + bytes(stride - row) for y in reversed(range(h)))
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, 0, len(pixels), 3780, 3780, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(head + info + pixels)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_bmp(os.path.join(OUT, "bitmap149.bmp"), background(), 24)
    write_bmp(os.path.join(OUT, "bitmap161.bmp"), information(), 32)
    write_bmp(os.path.join(OUT, "bitmap162.bmp"),
              round_sign((244, 92, 80), (196, 28, 24), (170, 22, 20), cross), 32)
    write_bmp(os.path.join(OUT, "bitmap163.bmp"),
              round_sign((255, 200, 60), (236, 140, 0), (214, 120, 0), exclamation), 32)
    write_bmp(os.path.join(OUT, "bitmap164.bmp"), step_strip(1), 24)
    write_bmp(os.path.join(OUT, "bitmap165.bmp"), step_strip(2), 24)
    write_ico(os.path.join(OUT, "icon150.ico"), icon())


if __name__ == "__main__":
    main()
