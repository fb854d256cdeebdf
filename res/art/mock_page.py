#!/usr/bin/python3
"""Renders an approximation of the wizard's welcome page from the generated
art, to judge the composition without Windows:

    /usr/bin/python3 res/art/mock_page.py /tmp/welcome.png

Fonts stand in for the program's (Liberation Sans for Arial) at the sizes
the wizard uses for English; the buttons are plain grey boxes.
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "out")
LIB = "/usr/share/fonts/truetype/liberation/"

ACCENT = (0, 174, 239)
GREY = (188, 189, 192)

BODY = [
    [("This program will prepare your computer by installing the ", False),
     ("Microsoft Windows Easy Transfer", True), (" software on PCs running ", False),
     ("Windows XP", True), (" or ", False), ("Windows Vista\u00ae", True),
     (", enabling them to transfer files, settings and user account information to a PC "
      "running the ", False), ("Windows 7", True), (" operating system.", False)],
    [], [],
    [("Please click \u201cNext\u201d to begin installation, or \u201cCancel\u201d to exit", False)],
]


def flow(draw, box, paragraphs, regular, bold, line_height):
    """Word-wraps runs of (text, bold) into box, as the body control does."""
    x0, y, x1, _ = box
    for para in paragraphs:
        x = x0
        for text, is_bold in para:
            f = bold if is_bold else regular
            for word in text.replace(" ", " \0").split("\0"):
                if not word:
                    continue
                w = draw.textlength(word, font=f)
                if x + w > x1 and x > x0:
                    x, y = x0, y + line_height
                    word = word.lstrip()
                    w = draw.textlength(word, font=f)
                draw.text((x, y), word, font=f, fill=(0, 0, 0))
                x += w
        y += line_height


def label(draw, box, runs, colour, regular, bold):
    x, top, _, bottom = box
    y = (top + bottom) // 2
    for text, is_bold in runs:
        f = bold if is_bold else regular
        draw.text((x, y), text, font=f, fill=colour, anchor="lm")
        x += draw.textlength(text, font=f)


def button(draw, box, caption, f, default=False):
    draw.rounded_rectangle(box, radius=3, fill=(236, 236, 236), outline=(112, 112, 112))
    if default:
        draw.rounded_rectangle((box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1), radius=2,
                               outline=(60, 127, 177))
    draw.text(((box[0] + box[2]) / 2, (box[1] + box[3]) / 2), caption, font=f, fill=(0, 0, 0),
              anchor="mm")


def main():
    dest = sys.argv[1] if len(sys.argv) > 1 else "/tmp/corrivane-welcome.png"
    page = Image.open(os.path.join(OUT, "bitmap149.bmp")).convert("RGB")
    page.paste(Image.open(os.path.join(OUT, "bitmap164.bmp")).convert("RGB"), (13, 193))
    d = ImageDraw.Draw(page)

    heading = ImageFont.truetype(LIB + "LiberationSans-Bold.ttf", 57)
    d.text((232, 60), "Welcome", font=heading, fill=ACCENT, anchor="la")

    lab = ImageFont.truetype(LIB + "LiberationSans-Regular.ttf", 13)
    lab_b = ImageFont.truetype(LIB + "LiberationSans-Bold.ttf", 13)
    label(d, (47, 200, 195, 250), [("Prepare your old computer", False)], (0, 0, 0), lab, lab_b)
    label(d, (52, 270, 195, 304), [("Run ", False), ("Microsoft Windows", True)], GREY, lab, lab_b)
    label(d, (52, 286, 195, 320), [("Easy Transfer", True)], GREY, lab, lab_b)
    label(d, (57, 343, 195, 377), [("Connect your ", False), ("Varnex", True)], GREY, lab, lab_b)
    label(d, (57, 359, 195, 393), [("Corrivane Cable", True)], GREY, lab, lab_b)

    body = ImageFont.truetype(LIB + "LiberationSans-Regular.ttf", 15)
    body_b = ImageFont.truetype(LIB + "LiberationSans-Bold.ttf", 15)
    flow(d, (232, 248, 625, 417), BODY, body, body_b, 17)

    small = ImageFont.truetype(LIB + "LiberationSans-Regular.ttf", 12)
    button(d, (390, 440, 490, 470), "Next", small, default=True)
    button(d, (508, 440, 608, 470), "Cancel", small)

    # The window's one-pixel border; the client area is 638 by 478.
    framed = Image.new("RGB", (642, 482), (0, 0, 0))
    framed.paste(page.crop((0, 0, 638, 478)), (1, 1))
    framed.crop((0, 0, 640, 480)).save(dest)
    print(dest)


if __name__ == "__main__":
    main()
