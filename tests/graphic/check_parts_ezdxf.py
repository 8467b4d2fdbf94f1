#!/usr/bin/python3
"""Reads a drawing of parts saved by the host with ezdxf, as another program
would, and checks what the host wrote beside it (<file>.expected), one line
each:

  mesh<TAB>handle<TAB>type code<TAB>vertices<TAB>faces
      a polyface mesh (counts of -1 are not checked) (MESH, or POLYLINE with VERTEX and SEQEND records) with
      the part's keyed data as extended data of QBX_TMP: groups opened by
      1002 "{", named by a 1000 key, closed by 1002 "}", the group "mrv"
      beginning with the type code;
  part<TAB>handle<TAB>dxf type<TAB>type code
      a part entity of that record type holding its type code (group 1).

The read must be clean: no audit or recover errors. Exits 0 when everything
matches, 1 with the differences otherwise, 77 (skipped) without ezdxf."""
import sys


def xdata_groups(e):
    """The QBX_TMP groups of an entity as {key: [values]}, or None."""
    if not e.has_xdata("QBX_TMP"):
        return None
    groups, key, items, depth = {}, None, [], 0
    for tag in e.get_xdata("QBX_TMP"):
        if tag.code == 1002:
            if tag.value == "{":
                depth, key, items = depth + 1, None, []
            else:
                depth -= 1
                if key is not None:
                    groups.setdefault(key, []).extend(items)
        elif depth == 1 and key is None and tag.code == 1000:
            key = tag.value
        elif depth == 1:
            items.append(tag.value)
    return groups


def mesh_counts(e):
    if e.dxftype() == "MESH":
        return len(e.vertices), len(e.faces)
    vertices, faces = e.indexed_faces()
    return len(vertices), len(list(faces))


def main(path):
    try:
        import ezdxf
        from ezdxf import recover
    except ImportError:
        print("SKIPPED: python3-ezdxf is not installed for /usr/bin/python3")
        return 77
    problems = []
    doc = ezdxf.readfile(path)
    for error in doc.audit().errors:
        problems.append("audit error: %s" % error.message)
    _, rec_auditor = recover.readfile(path)
    for error in rec_auditor.errors:
        problems.append("recover error: %s" % error.message)
    msp_handles = {e.dxf.handle for e in doc.modelspace()}

    meshes = parts = 0
    with open(path + ".expected", encoding="utf-8") as f:
        lines = [line.split("\t") for line in f.read().split("\n") if line]
    for kind, handle, *fields in lines:
        e = doc.entitydb.get(handle)
        if e is None or handle not in msp_handles:
            problems.append("%s %s is not in model space" % (kind, handle))
            continue
        if kind == "mesh":
            type_code, vertices, faces = fields[0], int(fields[1]), int(fields[2])
            polyface = e.dxftype() == "MESH" or (e.dxftype() == "POLYLINE" and e.is_poly_face_mesh)
            if not polyface:
                problems.append("%s is a %s, not a polyface mesh" % (handle, e.dxftype()))
                continue
            if vertices >= 0 and mesh_counts(e) != (vertices, faces):
                problems.append("mesh %s has %r vertices and faces, expected %r"
                                % (handle, mesh_counts(e), (vertices, faces)))
            groups = xdata_groups(e)
            if groups is None:
                problems.append("mesh %s carries no QBX_TMP data" % handle)
            elif not groups.get("mrv") or groups["mrv"][0] != type_code:
                problems.append("mesh %s: group mrv is %r, expected the type code %s"
                                % (handle, groups.get("mrv"), type_code))
            meshes += 1
        elif kind == "part":
            dxf_type, type_code = fields
            if e.dxftype() != dxf_type:
                problems.append("part %s is a %s, expected %s" % (handle, e.dxftype(), dxf_type))
                continue
            texts = [t.value for sub in e.xtags.subclasses for t in sub if t.code == 1]
            if type_code not in texts:
                problems.append("part %s holds no type code %s (texts %r)" % (handle, type_code, texts))
            parts += 1
    for p in problems:
        print(p)
    if problems:
        return 1
    print("ezdxf %s read %s cleanly: %d meshes with their part data, %d parts"
          % (ezdxf.__version__, path, meshes, parts))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
