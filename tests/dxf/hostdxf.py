"""What the round-trip scripts of this folder share: ezdxf makes a drawing,
the host program opens it and saves it under another name."""
import os
import subprocess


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
    if os.path.exists(saved):
        os.remove(saved)
    make(made, ezdxf)
    script = "OPEN\n%s\nSAVEAS\n%s\n" % (made, saved)
    run = subprocess.run([zarnhost], input=script, capture_output=True, text=True, timeout=60)
    print(run.stdout)
    if run.returncode != 0 or not os.path.exists(saved):
        print("the host did not open and save the drawing (exit %d)" % run.returncode)
        print(run.stderr)
        return 1
    return ezdxf, made, saved
