#!/usr/bin/python3
"""Reads a drawing saved by the host with ezdxf and checks that it finds the
records the host wrote: the xrecords under ZRN_DICT with their texts (group 1)
and reals (group 40), the custom classes and the part entity.

The host writes the expected records beside the drawing (<file>.expected):
one line per item, "record<TAB>group code<TAB>value", and "class<TAB>name",
"entity<TAB>dxf type<TAB>handle" lines, and for the host's own entities
"geometry<TAB>handle<TAB>dxf type<TAB>attribute<TAB>kind<TAB>value" (what
ezdxf must read of them). Exits 0 when everything matches, 1
with the differences otherwise, 77 (skipped) when ezdxf is not installed."""
import sys

TOLERANCE = 1e-9


def close(a, b):
    return abs(a - b) <= TOLERANCE * max(1.0, abs(a), abs(b))


def geometry_problem(e, attr, kind, value):
    """Why the entity's attribute is not the value the host wrote, or None."""
    if kind == "points":
        got = [tuple(p) for p in e.get_points("xyseb")]
        want = [tuple(float(v) for v in item.split(",")) for item in value.split(";")]
        ok = len(got) == len(want) and all(
            len(g) == len(w) and all(close(x, y) for x, y in zip(g, w)) for g, w in zip(got, want))
    elif kind == "edges":
        got = [bool(v) for v in e.get_edges_visibility()]
        want = [v == "1" for v in value.split(",")]
        ok = got == want
    elif attr == "closed":
        got, want = int(e.closed), int(value)
        ok = got == want
    else:
        got = e.dxf.get(attr)
        if kind == "point":
            want = tuple(float(v) for v in value.split(","))
            ok = got is not None and all(close(x, y) for x, y in zip(tuple(got), want))
            got = None if got is None else tuple(got)
        elif kind == "real":
            want = float(value)
            ok = got is not None and close(float(got), want)
        elif kind == "int":
            want = int(value)
            ok = got == want
        else:
            want = value
            ok = got == want
    return None if ok else "%s %s: %s is %r, expected %r" % (e.dxftype(), e.dxf.handle, attr, got, want)


def main(path):
    try:
        import ezdxf
        from ezdxf import recover
    except ImportError:
        print("SKIPPED: python3-ezdxf is not installed for /usr/bin/python3 "
              "(scripts/setup.sh installs it)")
        return 77

    expected_records, expected_classes, expected_entities, expected_xdata = {}, [], [], []
    expected_geometry = []
    with open(path + ".expected", encoding="utf-8") as f:
        for line in f.read().split("\n"):
            if not line:
                continue
            kind, *fields = line.split("\t")
            if kind == "record":
                name, code, value = fields
                expected_records.setdefault(name, []).append((int(code), value))
            elif kind == "class":
                expected_classes.append(fields[0])
            elif kind == "entity":
                expected_entities.append((fields[0], fields[1]))
            elif kind == "xdata":
                expected_xdata.append(fields)
            elif kind == "geometry":
                expected_geometry.append(fields)

    problems = []
    # A strict read first: the file must load without ezdxf's recovery.
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for error in auditor.errors:
        problems.append("audit error: %s" % (error.message,))
    # The recovering loader reports what it had to mend.
    _, rec_auditor = recover.readfile(path)
    for error in rec_auditor.errors:
        problems.append("recover error: %s" % (error.message,))

    if doc.dxfversion != "AC1032":
        problems.append("version %s, expected AC1032" % doc.dxfversion)
    if "ZRN_DICT" not in doc.rootdict:
        problems.append("no ZRN_DICT in the named-object dictionary")
    else:
        zrn = doc.rootdict["ZRN_DICT"]
        for name, items in expected_records.items():
            if name not in zrn:
                problems.append("no record %s" % name)
                continue
            xrecord = zrn[name]
            if xrecord.dxftype() != "XRECORD":
                problems.append("%s is a %s" % (name, xrecord.dxftype()))
                continue
            found = [(t.code, t.value) for t in xrecord.tags]
            want = []
            for code, value in items:
                want.append((code, float(value) if code == 40 else value))
            if found != want:
                problems.append("%s holds %r, expected %r" % (name, found, want))
            if xrecord.dxf.owner != zrn.dxf.handle:
                problems.append("%s is owned by %s, not by ZRN_DICT %s"
                                % (name, xrecord.dxf.owner, zrn.dxf.handle))
        extra = set(zrn.keys()) - set(expected_records)
        if extra:
            problems.append("unexpected records %s" % sorted(extra))

    classes = [c.dxf.name for c in doc.classes]
    for name in expected_classes:
        if name not in classes:
            problems.append("class %s missing from CLASSES (found %s)" % (name, classes))
    msp = doc.modelspace()
    found_entities = [(e.dxftype(), e.dxf.handle) for e in msp]
    for entity in expected_entities:
        if entity not in found_entities:
            problems.append("entity %s %s not in model space (found %s)"
                            % (entity[0], entity[1], found_entities))
            continue
        e = doc.entitydb[entity[1]]
        if e.dxf.owner != msp.block_record_handle:
            problems.append("entity %s is owned by %s, not by model space %s"
                            % (entity[1], e.dxf.owner, msp.block_record_handle))
        if entity[0] == "POLYLINE" and not e.is_poly_face_mesh:
            problems.append("entity %s is a POLYLINE but no polyface mesh" % entity[1])
        if entity[0] != "POLYLINE" and (not e.has_extension_dict or "ZRN_NOTE" not in e.get_extension_dict()):
            problems.append("entity %s lost its extension dictionary" % entity[1])
    for handle, app, items in expected_xdata:
        e = doc.entitydb.get(handle)
        want = [tuple(item.split(":", 1)) for item in items.split("|")]
        got = [(str(t.code), str(t.value)) for t in e.get_xdata(app)] if e is not None and e.has_xdata(app) else None
        if got != want:
            problems.append("extended data of %s under %s: %r, expected %r" % (handle, app, got, want))

    for handle, dxftype, attr, kind, value in expected_geometry:
        e = doc.entitydb.get(handle)
        if e is None or e.dxftype() != dxftype:
            problems.append("no %s %s (found %s)" % (dxftype, handle, None if e is None else e.dxftype()))
            continue
        if e.dxf.owner != msp.block_record_handle:
            problems.append("%s %s is not in model space" % (dxftype, handle))
        problem = geometry_problem(e, attr, kind, value)
        if problem:
            problems.append(problem)

    for p in problems:
        print(p)
    if problems:
        return 1
    print("ezdxf %s read %s: %d records, %d classes, %d entities, %d geometry values as expected"
          % (ezdxf.__version__, path, len(expected_records), len(expected_classes),
             len(expected_entities), len(expected_geometry)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
