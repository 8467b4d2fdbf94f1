"""What the round-trip scripts of this folder share: ezdxf makes a drawing,
the host program opens it and saves it under another name; and a comparison
of every DXF attribute ezdxf reads of two drawings."""
import math
import os
import subprocess


def host_open_and_save(zarnhost, source, target):
    """The host program opens SOURCE and saves it as TARGET. Answers the
    host's output, or None when it did not save the drawing."""
    if os.path.exists(target):
        os.remove(target)
    script = "OPEN\n%s\nSAVEAS\n%s\n" % (source, target)
    run = subprocess.run([zarnhost], input=script, capture_output=True, text=True, timeout=60)
    print(run.stdout)
    if run.returncode != 0 or not os.path.exists(target):
        print("the host did not open and save %s (exit %d)" % (source, run.returncode))
        print(run.stderr)
        return None
    return run.stdout


def open_and_save(zarnhost, workdir, name, make):
    """ezdxf makes WORKDIR/NAME.dxf (make(path, ezdxf)), the host opens it and
    saves it as WORKDIR/NAME_back.dxf. Answers (ezdxf, made, saved), or the
    exit status to end with: 77 (skipped) when ezdxf is not installed, 1 when
    the host did not open and save the drawing."""
    try:
        import ezdxf
    except ImportError:
        print("SKIPPED: python3-ezdxf is not installed for /usr/bin/python3 "
              "(scripts/setup.sh installs it)")
        return 77
    os.makedirs(workdir, exist_ok=True)
    made = os.path.join(workdir, name + ".dxf")
    saved = os.path.join(workdir, name + "_back.dxf")
    make(made, ezdxf)
    if host_open_and_save(zarnhost, made, saved) is None:
        return 1
    return ezdxf, made, saved


# Records the writer makes for the file: their handles (and a vertex's owner,
# which ezdxf writes as the layout) are the file's own.
FILE_HANDLES = ("BLOCK", "ENDBLK", "VERTEX", "SEQEND", "ATTRIB")


def _value(v):
    if hasattr(v, "x") and hasattr(v, "y"):
        return tuple(float(c) for c in v)
    if isinstance(v, (list, tuple)):
        return tuple(_value(c) for c in v)
    return v


# Attributes that name a table record: names compare without regard to case
# in a drawing, and a writer gives the record's own spelling ("BYBLOCK" is
# written as the linetype "ByBlock").
RECORD_NAMES = ("layer", "linetype", "style", "dimstyle")


def _attributes(e):
    attrs = {k: _value(v) for k, v in e.dxf.all_existing_dxf_attribs().items()}
    for k in RECORD_NAMES:
        if isinstance(attrs.get(k), str):
            attrs[k] = attrs[k].upper()
    if e.dxftype() in FILE_HANDLES:
        attrs.pop("handle", None)
        if e.dxftype() in ("VERTEX", "SEQEND"):
            attrs.pop("owner", None)
    return attrs


def _extras(e):
    """Extended data and the extension dictionary of an entity or object."""
    out = {}
    xdata = getattr(e, "xdata", None)
    if xdata is not None:
        for app, tags in xdata.data.items():
            out["xdata " + app] = tuple((t.code, _value(t.value)) for t in tags)
    if e.has_extension_dict:
        out["xdict"] = e.get_extension_dict().dictionary.dxf.handle
    return out


def snapshot(doc):
    """Every DXF attribute ezdxf reads of a drawing, keyed by where it stands:
    table records by table and name, blocks by name (their BLOCK, ENDBLK and
    entities), entities and objects by handle, the records after a POLYLINE
    or INSERT by their head and place."""
    records = {}

    def entity(key, e):
        records[key] = (e.dxftype(), _attributes(e), _extras(e))
        if e.dxftype() == "POLYLINE":
            for i, v in enumerate(e.vertices):
                records[key + ("VERTEX", i)] = (v.dxftype(), _attributes(v), _extras(v))
        if e.dxftype() == "INSERT":
            for i, a in enumerate(e.attribs):
                records[key + ("ATTRIB", i)] = (a.dxftype(), _attributes(a), _extras(a))

    for table in ("layers", "linetypes", "styles", "appids", "block_records", "dimstyles", "ucs", "views",
                  "viewports"):
        for rec in getattr(doc, table):
            records[(table, rec.dxf.name)] = (rec.dxftype(), _attributes(rec), _extras(rec))
            if table == "linetypes" and getattr(rec, "pattern_tags", None) is not None:
                records[(table, rec.dxf.name, "pattern")] = tuple(
                    (t.code, _value(t.value)) for t in rec.pattern_tags.tags)
    for block in doc.blocks:
        name = block.name
        records[("BLOCK", name)] = ("BLOCK", _attributes(block.block), _extras(block.block))
        records[("ENDBLK", name)] = ("ENDBLK", _attributes(block.endblk), {})
        for e in block:
            entity((e.dxf.handle,), e)
    for e in doc.objects:
        entity((e.dxf.handle,), e)
    # The handle seed is the writer's; ezdxf sets $TDCREATE to the time it loads.
    for k in doc.header.varnames():
        if k not in ("$HANDSEED", "$TDCREATE"):
            records[("header", k)] = _value(doc.header[k])
    return records


def _same(a, b):
    if isinstance(a, float) and isinstance(b, (int, float)):
        return math.isclose(a, b, rel_tol=1e-12, abs_tol=1e-12)
    if isinstance(a, tuple) and isinstance(b, tuple):
        return len(a) == len(b) and all(_same(x, y) for x, y in zip(a, b))
    if isinstance(a, dict) and isinstance(b, dict):
        return all(k in b and _same(v, b[k]) for k, v in a.items())
    return a == b


def differences(before, after, skip=()):
    """Every value of before that after lacks or holds otherwise (after may
    hold more: groups a writer adds with their defaults); keys in skip are
    left out."""
    problems = []
    for key, rec in before.items():
        if key in skip:
            continue
        got = after.get(key)
        if got is None:
            problems.append("%s is gone (was %r)" % (key, rec))
        elif not _same(rec, got):
            if isinstance(rec, tuple) and len(rec) == 3 and isinstance(rec[1], dict):
                lost = {k: v for k, v in rec[1].items() if k not in got[1] or not _same(v, got[1][k])}
                changed = {k: got[1].get(k) for k in lost}
                extra = {k: v for k, v in rec[2].items() if k not in got[2] or not _same(v, got[2][k])}
                problems.append("%s %s: %r became %r%s" % (rec[0], key, lost, changed,
                                                          " (extras %r became %r)" % (extra, got[2]) if extra else ""))
            elif isinstance(rec, dict):
                lost = {k: v for k, v in rec.items() if k not in got or not _same(v, got[k])}
                problems.append("%s: %r became %r" % (key, lost, {k: got.get(k) for k in lost}))
            else:
                problems.append("%s: %r became %r" % (key, rec, got))
    return problems


def changed_keys(before, after):
    """The keys whose records differ (what a writer changed on its own)."""
    return {k for k, v in before.items() if k not in after or not _same(v, after[k])}
