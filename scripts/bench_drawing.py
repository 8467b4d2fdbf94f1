#!/usr/bin/python3
"""Makes the benchmark drawings with ezdxf, and opens (and saves) one with ezdxf
for the comparison in scripts/bench.sh.

usage: bench_drawing.py make lines|mixed|real COUNT PATH
       bench_drawing.py open PATH
       bench_drawing.py save PATH OUT"""
import math
import sys

import ezdxf


LAYERS = ["L%02d" % i for i in range(50)]


def add_layers(doc):
    for i, name in enumerate(LAYERS):
        doc.layers.add(name, color=1 + i % 7)
    doc.appids.add("ZRN_BENCH")


def add_cube(msp, x, y, attribs):
    e = msp.add_polyface(dxfattribs=attribs)
    p = [(x, y, 0), (x + 2, y, 0), (x + 2, y + 2, 0), (x, y + 2, 0),
         (x, y, 2), (x + 2, y, 2), (x + 2, y + 2, 2), (x, y + 2, 2)]
    for face in ((0, 1, 2, 3), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)):
        e.append_face([p[k] for k in face])
    return e


def add_common(msp, shape, i, x, y, attribs):
    """The kinds both mixes hold: LINE, CIRCLE, ARC, TEXT and 3DFACE."""
    if shape == "line":
        return msp.add_line((x, y, 0), (x + 5.5, y + 3.25, 1.0), dxfattribs=attribs)
    if shape == "circle":
        return msp.add_circle((x, y), 2.5 + (i % 5) * 0.1, dxfattribs=attribs)
    if shape == "arc":
        return msp.add_arc((x, y), 3.0, 15.0, 200.0, dxfattribs=attribs)
    if shape == "text":
        attribs.update(height=2.5, rotation=30.0)
        e = msp.add_text("Text %d" % i, dxfattribs=attribs)
        e.dxf.insert = (x, y)
        return e
    return msp.add_3dface([(x, y, 0), (x + 2, y, 0), (x + 2, y + 2, 1), (x, y + 2, 1)], dxfattribs=attribs)


def add_xdata(e, i):
    if i % 10 == 0:
        e.set_xdata("ZRN_BENCH", [(1000, "bench"), (1040, float(i)), (1070, i % 100)])


MIXED = ["line", "circle", "arc", "lwpolyline", "text", "3dface", "cube"]


def make(kind, count, path):
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    if kind == "mixed":
        add_layers(doc)
    for i in range(count):
        x, y = (i % 1000) * 10.0, (i // 1000) * 10.0
        if kind == "lines":
            msp.add_line((x, y, 0), (x + 5.5, y + 3.25, 0))
            continue
        attribs = {"layer": LAYERS[i % 50]}
        shape = MIXED[i % 7]
        if shape == "lwpolyline":
            e = msp.add_lwpolyline([(x, y, 0, 0, 0.5), (x + 4, y, 0.1, 0.1, 0), (x + 4, y + 4), (x, y + 4)],
                                   format="xyseb", close=True, dxfattribs=attribs)
        elif shape == "cube":
            e = add_cube(msp, x, y, attribs)
        else:
            e = add_common(msp, shape, i, x, y, attribs)
        add_xdata(e, i)
    doc.saveas(path)


REAL = ["line", "circle", "arc", "lwpolyline", "text", "mtext", "insert", "3dface"]


def make_real(count, path):
    """What drawings of other programs hold: LINE, CIRCLE, ARC, LWPOLYLINE (10
    vertices), TEXT, MTEXT, INSERT of a small block with two attributes and
    3DFACE in turn, a polyface cube every 100th entity, on 50 layers, extended
    data on every tenth."""
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    add_layers(doc)
    block = doc.blocks.new("SYMBOL")
    block.add_circle((0, 0), 1.0)
    block.add_line((-1, 0), (1, 0))
    block.add_attdef("NAME", (1.2, 0.2), dxfattribs={"height": 0.5, "prompt": "Name"})
    block.add_attdef("NUMBER", (1.2, -0.6), dxfattribs={"height": 0.5, "prompt": "Number"})
    for i in range(count):
        x, y = (i % 1000) * 10.0, (i // 1000) * 10.0
        attribs = {"layer": LAYERS[i % 50]}
        shape = "cube" if i % 100 == 99 else REAL[i % 8]
        if shape == "cube":
            e = add_cube(msp, x, y, attribs)
        elif shape == "lwpolyline":
            points = [(x + k, y + (k % 3) * 0.5, 0, 0, 0.2 if k % 4 == 1 else 0) for k in range(10)]
            e = msp.add_lwpolyline(points, format="xyseb", dxfattribs=attribs)
        elif shape == "mtext":
            attribs.update(char_height=2.0, width=20.0, insert=(x, y))
            e = msp.add_mtext("Room %d\\P{\\H0.7x;Area} 12.5 m\\S2^;" % i, dxfattribs=attribs)
        elif shape == "insert":
            e = msp.add_blockref("SYMBOL", (x, y), dxfattribs=attribs)
            e.add_attrib("NAME", "P-%d" % i, (x + 1.2, y + 0.2), dxfattribs={"height": 0.5, "layer": attribs["layer"]})
            e.add_attrib("NUMBER", str(i), (x + 1.2, y - 0.6), dxfattribs={"height": 0.5, "layer": attribs["layer"]})
        else:
            e = add_common(msp, shape, i, x, y, attribs)
        add_xdata(e, i)
    doc.saveas(path)


def main(argv):
    if argv[1] == "make" and argv[2] == "real":
        make_real(int(argv[3]), argv[4])
    elif argv[1] == "make":
        make(argv[2], int(argv[3]), argv[4])
    elif argv[1] == "open":
        ezdxf.readfile(argv[2])
    elif argv[1] == "save":
        ezdxf.readfile(argv[2]).saveas(argv[3])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
