#!/usr/bin/python3
"""Damaged drawings opened and saved by the host program: whatever the host
keeps of them, what it saves must open in another program (ezdxf reads it,
and its audit finds no error). Each case is a small drawing with one fault:
a table record without its name or with its name before its subclass
markers, a record kept as read with a point without its y or with damaged
extended data, header variables another reader refuses, a polyline without
its SEQEND, the end of a table among objects, a record whose "0" line is
missing, and entities on layers whose names the host's tables cannot take.

usage: damaged_resave.py ZARNHOST WORKDIR
Exits 0 when every save reads back, 1 otherwise, 77 (skipped) when ezdxf is
not installed."""
import sys

import hostdxf


def section(name, body):
    return "  0\nSECTION\n  2\n%s\n%s  0\nENDSEC\n" % (name, body)


def table(name, records):
    return "  0\nTABLE\n  2\n%s\n  5\n%s\n 70\n1\n%s  0\nENDTAB\n" % (name, "A0" if name == "LAYER" else "B0", records)


LINE = ("  0\nLINE\n  5\nA1\n100\nAcDbEntity\n  8\n%s\n100\nAcDbLine\n 10\n1\n 20\n2\n 30\n0\n"
        " 11\n3\n 21\n4\n 31\n0\n")
LONG = "L" * 300

CASES = {
    "layer_without_name": section("TABLES", table("LAYER", "  0\nLAYER\n  5\nA2\n 70\n0\n 62\n7\n")),
    "vport_name_before_markers": section(
        "TABLES", table("VPORT", "  0\nVPORT\n  5\nB1\n  2\n*ACTIVE\n100\nAcDbViewportTableRecord\n 70\n0\n")),
    "point_without_y": section(
        "ENTITIES", "  0\nCIRCLE\n  5\nA3\n  8\n0\n 10\n5.0\n200\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n1\n"),
    "damaged_extended_data": section(
        "ENTITIES", "  0\nFOREIGN\n  5\nA4\n  8\n0\n1001\nQBX_TMP\n1011\n1.0\n1000\n2.0\n"),
    "header_variables": section("HEADER", "  9\nPROJECT\n  1\nZarn\n  9\n$TWO\n 70\n1\n 70\n2\n  9\n$CUT\n 10\n1\n"),
    "polyline_without_seqend": section(
        "ENTITIES", "  0\nPOLYLINE\n  5\nA5\n  8\n0\n 66\n1\n 70\n16\n 71\n2\n 72\n2\n"
                    "  0\nVERTEX\n  5\nA6\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 70\n64\n" + LINE % "0"),
    "end_of_table_among_objects": section(
        "OBJECTS", "  0\nDICTIONARY\n  5\nC\n100\nAcDbDictionary\n  0\nENDTAB\n  5\n13\n"),
    "record_without_its_0_line": section(
        "ENTITIES", LINE % "0" + "  5\nA7\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n 10\n7\n 20\n8\n 30\n0\n 40\n5\n"),
    "layer_name_too_long": section(
        "TABLES", table("LAYER", "  0\nLAYER\n  5\nA2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n"
                                 "  2\n%s\n 70\n0\n 62\n3\n" % LONG)) + section("ENTITIES", LINE % LONG),
    "layer_name_no_layer_may_hold": section("ENTITIES", LINE % "A<B"),
}


def main(zarnhost, workdir):
    problems = []
    for name, body in CASES.items():
        def make(path, ezdxf, body=body):
            with open(path, "w", encoding="utf-8") as f:
                f.write(body + "  0\nEOF\n")
        got = hostdxf.open_and_save(zarnhost, workdir, name, make)
        if got == 77:
            return 77
        if isinstance(got, int):
            problems.append("%s: the host did not open and save it" % name)
            continue
        ezdxf, _, saved = got
        try:
            doc = ezdxf.readfile(saved)
        except Exception as e:  # what the next program would meet
            problems.append("%s: ezdxf refuses the saved drawing: %s" % (name, e))
            continue
        problems += ["%s: audit error: %s" % (name, e.message) for e in doc.audit().errors]
        if name == "layer_name_too_long":
            layers = [e.dxf.layer for e in doc.modelspace()]
            if layers != [LONG]:
                problems.append("%s: the line is on %r" % (name, [l[:20] for l in layers]))
    for p in problems:
        print(p)
    if problems:
        return 1
    print("ezdxf %s reads the host's saves of %d damaged drawings" % (ezdxf.__version__, len(CASES)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
