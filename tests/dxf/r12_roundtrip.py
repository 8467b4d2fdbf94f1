#!/usr/bin/python3
"""A drawing of the older format without subclass markers (what ezdxf writes
for R12, and many other programs write) opened and saved by the host program:
its lines, circles, arcs, texts, 3D faces, polylines (2D, 3D, polyface),
inserts, blocks, layers and paper-space entities must be there, read by the
host's own classes and saved again as a drawing of the current format (every
entity with its subclass markers).

usage: r12_roundtrip.py ZARNHOST WORKDIR
Exits 0 when the saved drawing matches, 1 otherwise, 77 (skipped) when ezdxf
is not installed."""
import sys

import hostdxf


def make(path, ezdxf):
    doc = ezdxf.new("R12")
    doc.linetypes.new("DASHED", dxfattribs={"description": "Dashed __ __ __", "pattern": [0.6, 0.5, -0.1]})
    doc.layers.add("Rohr", color=3, linetype="DASHED")
    msp = doc.modelspace()
    msp.add_line((0, 0, 0), (10, 5, 1), dxfattribs={"layer": "Rohr", "color": 1})
    msp.add_circle((5, 5), 2.5)
    msp.add_arc((1, 2), 3, 30, 120)
    msp.add_text("Hallo", dxfattribs={"height": 2.5, "rotation": 30, "insert": (4, 3)})
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 0)])
    msp.add_polyline2d([(0, 0), (5, 0), (5, 5)], close=True, dxfattribs={"layer": "Rohr"})
    msp.add_polyline3d([(0, 0, 0), (5, 0, 1), (5, 5, 2)])
    pface = msp.add_polyface()
    pface.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
    pface.append_face([(0, 0, 0), (1, 0, 0), (0.5, 0.5, 2)])
    pface.optimize()
    block = doc.blocks.new("MARKE")
    block.add_circle((0, 0), 1)
    block.add_line((-1, 0), (1, 0))
    msp.add_blockref("MARKE", (20, 20), dxfattribs={"rotation": 45, "xscale": 2, "yscale": 2})
    # Paper space is told by group 67 alone in this format.
    doc.layout().add_line((0, 0), (100, 100))
    doc.saveas(path)


def rounded(value):
    if isinstance(value, (tuple, list)) or hasattr(value, "x"):
        return tuple(round(float(c), 9) for c in value)
    if isinstance(value, float):
        return round(value, 9)
    return value


def entity(e):
    """What the host must keep of an entity."""
    t = e.dxftype()
    keys = {
        "LINE": ("start", "end"),
        "CIRCLE": ("center", "radius"),
        "ARC": ("center", "radius", "start_angle", "end_angle"),
        "TEXT": ("text", "insert", "height", "rotation"),
        "3DFACE": ("vtx0", "vtx1", "vtx2", "vtx3"),
        "INSERT": ("name", "insert", "rotation", "xscale", "yscale"),
    }.get(t, ())
    out = [t, e.dxf.handle, e.dxf.layer, e.dxf.get("color", 256)]
    out += [(k, rounded(e.dxf.get(k))) for k in keys]
    if t == "POLYLINE":
        out.append(("closed", e.is_closed))
        out.append([(tuple(rounded(v.dxf.location)), v.dxf.flags,
                     [v.dxf.get(k, 0) for k in ("vtx0", "vtx1", "vtx2", "vtx3")]) for v in e.vertices])
    return out


def summary(doc):
    return {
        "model space": [entity(e) for e in doc.modelspace()],
        "paper space": [entity(e) for e in doc.layout()],
        "block MARKE": [entity(e) for e in doc.blocks.get("MARKE")] if doc.blocks.get("MARKE") else None,
        "layers": sorted((l.dxf.name, l.dxf.color, l.dxf.linetype) for l in doc.layers),
        "linetypes": sorted(lt.dxf.name.upper() for lt in doc.linetypes),
    }


def unmarked_records(path):
    """Records of the saved file's BLOCKS and ENTITIES without a subclass marker."""
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = [l.strip() for l in f.read().splitlines()]
    pairs = list(zip(lines[0::2], lines[1::2]))
    section, record, marked, found = None, None, False, []
    for code, value in pairs:
        if code == "2" and record == "SECTION":
            section = value
        if code != "0":
            marked = marked or code == "100"
            continue
        if record not in (None, "SECTION") and section in ("BLOCKS", "ENTITIES") and not marked:
            found.append((section, record))
        record, marked = value, False
        if value == "ENDSEC":
            section, record = None, None
    return found


def main(zarnhost, workdir):
    got = hostdxf.open_and_save(zarnhost, workdir, "r12", make)
    if isinstance(got, int):
        return got
    ezdxf, old, back = got

    before = summary(ezdxf.readfile(old))
    doc = ezdxf.readfile(back)
    problems = ["audit error: %s" % e.message for e in doc.audit().errors]
    if doc.dxfversion != "AC1032":
        problems.append("saved as %s" % doc.dxfversion)
    problems += ["%s: a %s record without subclass markers" % r for r in unmarked_records(back)]
    after = summary(doc)
    for key, value in before.items():
        if after[key] != value:
            problems.append("%s: %r became %r" % (key, value, after[key]))
    for p in problems:
        print(p)
    if problems:
        return 1
    print("ezdxf %s: %d entities of an R12 drawing read and saved by the host"
          % (ezdxf.__version__, len(before["model space"]) + len(before["block MARKE"])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
