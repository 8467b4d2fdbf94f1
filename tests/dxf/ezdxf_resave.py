#!/usr/bin/python3
"""Reads a drawing with ezdxf, checks it (audit) and saves it again, as another
program a user shares drawings with would.

usage: ezdxf_resave.py IN OUT
Exits 0 when saved, 1 on audit errors, 77 (skipped) when ezdxf is missing."""
import sys


def main(src, dst):
    try:
        import ezdxf
    except ImportError:
        print("SKIPPED: python3-ezdxf is not installed for /usr/bin/python3")
        return 77
    doc = ezdxf.readfile(src)
    errors = doc.audit().errors
    for e in errors:
        print("audit error: %s" % e.message)
    pfaces = [e for e in doc.modelspace() if e.dxftype() == "POLYLINE" and e.is_poly_face_mesh]
    if not pfaces:
        print("no polyface mesh read from %s" % src)
        return 1
    doc.saveas(dst)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
