"""Runs the main job (scripts/main_job.sh) and checks that each SVG view it
writes shows its subject, as a person opening it sees it: every view is
converted to PNG by rsvg-convert and read back.

  check_views.py SOURCE_DIR BUILD_DIR WORK_DIR

The parts views (parts-*.svg) hold the eleven parts and nothing else: each
part is drawn where it stands (no piece of it far off), big enough to see at
the picture's own size, and inked in the picture; together they fill the
view. The sprinkler plan fills its picture."""
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib

PART_COUNT = 11
LARGEST_PART_MM = 800.0   # XRX; a part drawn wider has a piece out of place
SMALLEST_SEEN_PX = 12.0   # the larger side of the smallest part, in pixels
FILLED_SHARE = 0.6        # of the view's width or height, by all parts together
INK = 250                 # a pixel with a channel below this is not background


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def read_png(path):
    """Width, height and rows of (r, g, b, a) bytes of an 8-bit RGBA or RGB PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is no PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                fail("%s: PNG of depth %d, colour type %d, interlace %d is not read here" %
                     (path, depth, colour, interlace))
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def inked(png, box):
    """Whether a pixel inside box (x0, y0, x1, y1) is drawn (not white, not clear)."""
    width, height, channels, rows = png
    x0, y0, x1, y1 = (int(max(0, box[0])), int(max(0, box[1])),
                      int(min(width - 1, box[2])), int(min(height - 1, box[3])))
    for y in range(y0, y1 + 1):
        row = rows[y]
        for x in range(x0, x1 + 1):
            px = row[x * channels:(x + 1) * channels]
            if (channels == 4 and px[3] > 0 and min(px[:3]) < INK) or (channels == 3 and min(px) < INK):
                return True
    return False


def ink_box(png):
    width, height, channels, rows = png
    xs, ys = [], []
    for y, row in enumerate(rows):
        for x in range(width):
            px = row[x * channels:(x + 1) * channels]
            if min(px[:3]) < INK and (channels == 3 or px[3] > 0):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


NUMBER = r"(-?[0-9.]+(?:e[-+]?[0-9]+)?)"


def read_svg(path):
    """The view box, the picture's size and each entity's extent in view units."""
    text = open(path, encoding="utf-8").read()
    head = re.search(r"<svg[^>]*>", text).group(0)
    view = [float(v) for v in re.search(r'viewBox="([^"]*)"', head).group(1).split()]
    size = [float(re.search(r'%s="%s"' % (k, NUMBER), head).group(1)) for k in ("width", "height")]
    entities = []
    for group in re.finditer(r'<g id="entity-\d+"[^>]*>(.*?)</g>', text, re.S):
        xs, ys = [], []
        body = group.group(1)
        for points in re.findall(r'points="([^"]*)"', body):
            for pair in points.split():
                x, y = pair.split(",")
                xs.append(float(x))
                ys.append(float(y))
        for x1, y1, x2, y2 in re.findall(r'<line x1="%s" y1="%s" x2="%s" y2="%s"' % ((NUMBER,) * 4), body):
            xs += [float(x1), float(x2)]
            ys += [float(y1), float(y2)]
        for x, y in re.findall(r'<text x="%s" y="%s"' % (NUMBER, NUMBER), body):
            xs.append(float(x))
            ys.append(float(y))
        if xs:
            entities.append((min(xs), min(ys), max(xs), max(ys)))
    return view, size, entities


def to_pixels(view, size, box):
    """A box of view units in the picture's pixels (preserveAspectRatio xMidYMid meet)."""
    scale = min(size[0] / view[2], size[1] / view[3])
    ox = (size[0] - view[2] * scale) / 2
    oy = (size[1] - view[3] * scale) / 2
    return ((box[0] - view[0]) * scale + ox, (box[1] - view[1]) * scale + oy,
            (box[2] - view[0]) * scale + ox, (box[3] - view[1]) * scale + oy)


def render(svg):
    png = svg[:-4] + ".png"
    subprocess.run(["rsvg-convert", "-o", png, svg], check=True)
    return read_png(png)


def check_parts_view(svg):
    name = os.path.basename(svg)
    view, size, parts = read_svg(svg)
    if len(parts) != PART_COUNT:
        fail("%s shows %d entities, not the %d parts" % (name, len(parts), PART_COUNT))
    png = render(svg)
    for i, part in enumerate(parts):
        span = max(part[2] - part[0], part[3] - part[1])
        if span > LARGEST_PART_MM * 1.1:
            fail("%s: part %d spans %.0f mm: a piece of it lies away from the part" % (name, i, span))
        px = to_pixels(view, size, part)
        seen = max(px[2] - px[0], px[3] - px[1])
        if seen < SMALLEST_SEEN_PX:
            fail("%s: part %d is %.1f px across at the picture's size: a speck" % (name, i, seen))
        if not inked(png, (px[0] - 2, px[1] - 2, px[2] + 2, px[3] + 2)):
            fail("%s: nothing is drawn where part %d stands" % (name, i))
    union = (min(p[0] for p in parts), min(p[1] for p in parts),
             max(p[2] for p in parts), max(p[3] for p in parts))
    share = max((union[2] - union[0]) / view[2], (union[3] - union[1]) / view[3])
    if share < FILLED_SHARE:
        fail("%s: the parts fill %.0f%% of the view" % (name, 100 * share))
    print("%s: %d parts, the smallest %.0f px across, filling %.0f%% of the view" %
          (name, len(parts), min(max(b[2] - b[0], b[3] - b[1]) for b in
                                 (to_pixels(view, size, p) for p in parts)), 100 * share))


def check_fills(svg):
    name = os.path.basename(svg)
    png = render(svg)
    box = ink_box(png)
    if not box:
        fail(name + " is blank")
    share = max((box[2] - box[0]) / png[0], (box[3] - box[1]) / png[1])
    if share < FILLED_SHARE:
        fail("%s: the drawing fills %.0f%% of the picture" % (name, 100 * share))
    print("%s: the drawing fills %.0f%% of the picture" % (name, 100 * share))


def main():
    source, build, work = sys.argv[1:4]
    if not shutil.which("rsvg-convert"):
        fail("rsvg-convert is missing (package librsvg2-bin, installed by scripts/setup.sh)")
    os.makedirs(os.path.dirname(os.path.abspath(work)), exist_ok=True)
    with open(os.path.abspath(work) + ".txt", "w") as transcript:
        run = subprocess.run([os.path.join(source, "scripts", "main_job.sh"), build, work],
                             stdout=transcript, stderr=subprocess.PIPE, text=True)
    if run.returncode != 0:
        fail("the main job failed (%d): %s" % (run.returncode, run.stderr))
    for view in ("top", "front", "side", "oblique"):
        check_parts_view(os.path.join(work, "parts-%s.svg" % view))
    check_fills(os.path.join(work, "plan-sprinkler.svg"))


if __name__ == "__main__":
    main()
