#!/usr/bin/python3
"""A drawing made by another program (ezdxf) opened and saved by the host
program must come back with nothing lost: every entity and object under its
handle, the layers, the header variables, the xrecords under ZRN_DICT, the
extended data and the layouts the host keeps only as raw records; and every
DXF attribute ezdxf reads of every table record, block, entity and object
(external references, anonymous and attributed blocks, thickness,
transparency, plot styles, materials) the same, both ways: ezdxf -> host ->
ezdxf, and host -> ezdxf -> host.

usage: foreign_roundtrip.py ZARNHOST WORKDIR
Exits 0 when the saved drawing matches, 1 otherwise, 77 (skipped) when ezdxf
is not installed."""
import sys

import hostdxf


def make(path, ezdxf):
    doc = ezdxf.new("R2018", setup=True)
    doc.header["$PROJECTNAME"] = "Zarn Pruefung"
    doc.header["$MEASUREMENT"] = 1
    doc.appids.add("QBX_TMP")
    doc.layers.add("Rohr", color=3, linetype="DASHED")
    msp = doc.modelspace()
    line = msp.add_line((0, 0, 0), (1000.5, -2.25, 3), dxfattribs={"layer": "Rohr"})
    line.set_xdata("QBX_TMP", [(1002, "{"), (1000, "mrv"), (1040, 600.0), (1011, (1, 2, 3)), (1002, "}")])
    msp.add_circle((5, 5), 2.5)
    msp.add_text("H\u00f6he \u00fcber OK", dxfattribs={"height": 2.5})
    msp.add_lwpolyline([(0, 0), (10, 0), (10, 10)], close=True)
    line.new_extension_dict().add_xrecord("ZRN_NOTE").reset([(1, "note")])
    paper = doc.layout("Layout1")
    paper.add_line((0, 0), (100, 100))
    # A polyface mesh with an invisible edge, a text with an angle and no
    # style group, a 2D polyline, a block reference with attributes.
    pface = msp.add_polyface(dxfattribs={"layer": "Rohr"})
    pface.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
    pface.append_face([(0, 0, 0), (1, 0, 0), (0.5, 0.5, 2)])
    pface.optimize()
    face = [v for v in pface.vertices if v.is_face_record][1]
    face.dxf.vtx1 = -abs(face.dxf.vtx1)
    # The current style is another: a text without a style group still has "Standard".
    doc.styles.new("ISO", dxfattribs={"font": "isocp.shx"})
    doc.header["$TEXTSTYLE"] = "ISO"
    turned = msp.add_text("gedreht", dxfattribs={"rotation": 30.0, "height": 3.5})
    turned.dxf.discard("style")
    msp.add_polyline2d([(0, 0), (5, 0), (5, 5)], dxfattribs={"layer": "Rohr"})
    block = doc.blocks.new("MARKE")
    block.add_circle((0, 0), 1)
    block.add_attdef("NR", (0, -2))
    ref = msp.add_blockref("MARKE", (20, 20))
    ref.add_attrib("NR", "A-17", (20, 18))
    # What the host's classes do not hold themselves: thickness, transparency,
    # true colours, plot styles, materials, extrusions, paper space.
    plotstyle = doc.rootdict["ACAD_PLOTSTYLENAME"]["Normal"].dxf.handle
    material = doc.materials.get("Global").dxf.handle
    line.dxf.thickness = 2.5
    line.dxf.transparency = 0x02000040
    line.dxf.plotstyle_handle = plotstyle
    line.dxf.material_handle = material
    line.dxf.extrusion = (0, 0, -1)
    line.rgb = (10, 200, 30)
    msp.add_circle((50, 5), 4, dxfattribs={"thickness": 1.25, "transparency": 0x020000FF, "true_color": 0x123456})
    msp.add_lwpolyline([(0, 0), (3, 0), (3, 3)], dxfattribs={"thickness": 0.5, "const_width": 0.25,
                                                             "material_handle": material})
    msp.add_text("dick", dxfattribs={"thickness": 3.0, "text_generation_flag": 2, "height": 1.5})
    msp.add_mtext("Zeile 1\\PZeile 2", dxfattribs={"flow_direction": 1, "line_spacing_factor": 1.5,
                                                     "char_height": 2.0})
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0)], dxfattribs={"transparency": 0x02000010})
    rohr = doc.layers.get("Rohr")
    rohr.dxf.plotstyle_handle = plotstyle
    rohr.dxf.material_handle = material
    rohr.dxf.plot = 0
    rohr.freeze()
    doc.linetypes.add("GASLEITUNG", pattern='A,.5,-.2,["GAS",STANDARD,S=.1,U=0.0,X=-0.1,Y=-.05],-.25',
                      description="Gas ---- GAS ---- GAS", length=0.95)
    # External references and an overlay, kept with their flags and paths,
    # referenced and drawn as nothing.
    doc.add_xref_def("grundriss.dxf", "GRUNDRISS")
    doc.add_xref_def("../lager/regal.dxf", "REGAL", flags=ezdxf.const.BLK_XREF_OVERLAY | ezdxf.const.BLK_EXTERNAL)
    msp.add_blockref("GRUNDRISS", (0, 0))
    # Anonymous blocks: a dimension's and one of its own.
    msp.add_linear_dim(base=(0, 12), p1=(0, 10), p2=(30, 10)).render()
    anon = doc.blocks.new_anonymous_block()
    anon.add_line((0, 0), (1, 1), dxfattribs={"thickness": 4})
    msp.add_blockref(anon.name, (5, 5))
    block.block.dxf.flags = ezdxf.const.BLK_NON_CONSTANT_ATTRIBUTES
    block.block.dxf.description = "Markierung"
    zrn = doc.rootdict.add_new_dict("ZRN_DICT")
    zrn.add_xrecord("ZRN_MRVPARAMETER").reset([(1, "MRV"), (40, 125.0), (40, 0.126), (1, "  blanks  ")])
    doc.saveas(path)


def summary(doc):
    """What must survive, keyed by handle, plus the named things."""
    records = {}
    for e in doc.entitydb.values():
        t = e.dxftype()
        if t in ("BLOCK", "ENDBLK", "VERTEX", "SEQEND", "ATTRIB"):
            # The begin and end of a block, and the records that follow a
            # POLYLINE or INSERT, get handles of each file from each writer.
            continue
        layer = e.dxf.get("layer") if e.dxf.is_supported("layer") else None
        records[e.dxf.handle] = (t, e.dxf.get("owner"), layer)
    msp = [(e.dxftype(), e.dxf.handle) for e in doc.modelspace()]
    paper = [(e.dxftype(), e.dxf.handle) for e in doc.layout("Layout1")]
    header = {k: doc.header[k] for k in ("$PROJECTNAME", "$MEASUREMENT", "$INSUNITS")}
    xrecord = [(t.code, t.value) for t in doc.rootdict["ZRN_DICT"]["ZRN_MRVPARAMETER"].tags]
    line = [e for e in doc.modelspace() if e.dxftype() == "LINE"][0]
    geometry = (tuple(line.dxf.start), tuple(line.dxf.end))
    xdata = line.get_xdata("QBX_TMP")
    note = [(t.code, t.value) for t in line.get_extension_dict()["ZRN_NOTE"].tags]
    layers = sorted((l.dxf.name, l.dxf.color, l.dxf.linetype) for l in doc.layers)
    pfaces = [e for e in doc.modelspace() if e.dxftype() == "POLYLINE" and e.is_poly_face_mesh]
    mesh = [(tuple(v.dxf.location), v.dxf.flags, [v.dxf.get(k, 0) for k in ("vtx0", "vtx1", "vtx2", "vtx3")])
            for v in pfaces[0].vertices] if pfaces else None
    texts = [(e.dxf.text, e.dxf.rotation, e.dxf.get("style", "Standard")) for e in doc.modelspace()
             if e.dxftype() == "TEXT"]
    plines = [[tuple(v.dxf.location) for v in e.vertices] for e in doc.modelspace()
              if e.dxftype() == "POLYLINE" and not e.is_poly_face_mesh]
    attribs = [[(a.dxf.tag, a.dxf.text) for a in e.attribs] for e in doc.modelspace() if e.dxftype() == "INSERT"]
    return {"records": records, "msp": msp, "paper": paper, "header": header, "xrecord": xrecord,
            "geometry": geometry, "xdata": list(xdata), "note": note, "layers": layers,
            "mesh": mesh, "texts": texts, "plines": plines, "attribs": attribs,
            "layouts": doc.layout_names()}


def main(zarnhost, workdir):
    got = hostdxf.open_and_save(zarnhost, workdir, "foreign", make)
    if isinstance(got, int):
        return got
    ezdxf, foreign, back = got
    problems = []
    # Every attribute of every record, ezdxf -> host -> ezdxf.
    made = hostdxf.snapshot(ezdxf.readfile(foreign))
    problems += ["ezdxf -> host -> ezdxf: " + p for p in hostdxf.differences(made, hostdxf.snapshot(ezdxf.readfile(back)))]
    # And host -> ezdxf -> host: the host's file saved by ezdxf and by the host again.
    resaved, again = back.replace(".dxf", "_ezdxf.dxf"), back.replace(".dxf", "_again.dxf")
    ezdxf.readfile(back).saveas(resaved)
    out = hostdxf.host_open_and_save(zarnhost, resaved, again)
    if out is None:
        return 1
    hosts, theirs = hostdxf.snapshot(ezdxf.readfile(back)), hostdxf.snapshot(ezdxf.readfile(resaved))
    final = hostdxf.snapshot(ezdxf.readfile(again))
    # What ezdxf changes itself on saving (its time stamp, the version GUID)
    # is left out of the whole loop; what it wrote comes back from the host.
    problems += ["host -> ezdxf -> host: " + p
                 for p in hostdxf.differences(hosts, final, skip=hostdxf.changed_keys(hosts, theirs))]
    problems += ["ezdxf's save -> host: " + p for p in hostdxf.differences(theirs, final)]
    # The host says once that it does not load the external references.
    if out.count("external references are kept") != 1 or "GRUNDRISS (grundriss.dxf)" not in out:
        problems.append("the host did not say once that it keeps the external references unloaded:\n" + out)

    before = summary(ezdxf.readfile(foreign))
    doc = ezdxf.readfile(back)
    problems += ["audit error: %s" % e.message for e in doc.audit().errors]
    after = summary(doc)
    for key, value in before.items():
        if key == "records":
            for handle, rec in value.items():
                got = after["records"].get(handle)
                if got != rec:
                    problems.append("record %s: %r became %r" % (handle, rec, got))
        elif after[key] != value:
            problems.append("%s: %r became %r" % (key, value, after[key]))
    for p in problems:
        print(p)
    if problems:
        return 1
    print("ezdxf %s: %d records of a foreign drawing kept by the host, %d records' attributes the same both ways"
          % (ezdxf.__version__, len(before["records"]), len(made)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
