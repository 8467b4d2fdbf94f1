#!/usr/bin/python3
"""Reads a drawing with ezdxf, checks it (audit) and saves it again, as another
program a user shares drawings with would; or, with --same, compares what
ezdxf reads of a drawing the host saved with what it reads of it after
ezdxf saved it and the host opened and saved that: every attribute of every
record, block and object (what ezdxf changes itself on saving left out).

usage: ezdxf_resave.py IN OUT
       ezdxf_resave.py --same HOST EZDXF AGAIN
Exits 0 when saved (the same), 1 on audit errors (differences), 77
(skipped) when ezdxf is missing."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hostdxf  # noqa: E402


def same(host, resaved, again):
    import ezdxf
    hosts, theirs = hostdxf.snapshot(ezdxf.readfile(host)), hostdxf.snapshot(ezdxf.readfile(resaved))
    final = hostdxf.snapshot(ezdxf.readfile(again))
    problems = hostdxf.differences(hosts, final, skip=hostdxf.changed_keys(hosts, theirs))
    problems += ["ezdxf's save -> host: " + p for p in hostdxf.differences(theirs, final)]
    for p in problems:
        print(p)
    if problems:
        return 1
    print("ezdxf %s: %d records' attributes the same from the host through ezdxf and back" %
          (ezdxf.__version__, len(hosts)))
    return 0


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
    if sys.argv[1] == "--same":
        try:
            import ezdxf  # noqa: F401
        except ImportError:
            print("SKIPPED: python3-ezdxf is not installed for /usr/bin/python3")
            sys.exit(77)
        sys.exit(same(sys.argv[2], sys.argv[3], sys.argv[4]))
    sys.exit(main(sys.argv[1], sys.argv[2]))
