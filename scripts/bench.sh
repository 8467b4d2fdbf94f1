#!/usr/bin/env bash
# Times the host against ezdxf on the same drawings: opening, and opening and
# saving, of drawings of lines only and of mixed entities (LINE, CIRCLE, ARC,
# LWPOLYLINE, TEXT, 3DFACE, POLYFACE on 50 layers, extended data on a tenth)
# at 10,000, 100,000 and 1,000,000 entities. Not part of the tests.
#
# usage: scripts/bench.sh [COUNT...]     (default: 10000 100000 1000000)
# The drawings are made once with /usr/bin/python3 + ezdxf into
# ${ZARN_BENCH_DIR:-build/bench}; the host is build/release/bin/zarnhost.
set -euo pipefail
cd "$(dirname "$0")/.."
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(10000 100000 1000000)
dir=${ZARN_BENCH_DIR:-build/bench}
host=build/release/bin/zarnhost
py=/usr/bin/python3
gen=scripts/bench_drawing.py
[ -x "$host" ] || { echo "build the host first (scripts/build.sh)" >&2; exit 1; }
$py -c "import ezdxf" 2>/dev/null || { echo "python3-ezdxf is missing for $py" >&2; exit 1; }
mkdir -p "$dir"

# Seconds and peak memory (MB) of one command, as "SECONDS MB".
measure() {
  /usr/bin/time -o "$dir/time.txt" -f "%e %M" "$@" >/dev/null 2>&1
  awk '{ printf "%.2f %.0f\n", $1, $2 / 1024 }' "$dir/time.txt"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0) printf "%.1f", b / a; else print "-" }'; }
mbps() { awk -v mb="$1" -v s="$2" 'BEGIN { if (s > 0) printf "%.0f", mb / s; else print "-" }'; }

printf "%-6s %9s %7s | %8s %8s %6s %6s | %9s %9s %6s %6s | %9s %9s\n" \
  kind entities MB "host s" "ezdxf s" ratio "MB/s" "host o+s" "ezdxf o+s" ratio "MB/s" "host peak" "ezdxf peak"
for kind in lines mixed; do
  for n in "${counts[@]}"; do
    file="$dir/$kind-$n.dxf"
    [ -f "$file" ] || $py "$gen" make "$kind" "$n" "$file"
    mb=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f", b / 1048576 }')
    printf 'OPEN\n%s\n' "$file" >"$dir/open.scr"
    printf 'OPEN\n%s\nSAVEAS\n%s\n' "$file" "$dir/host-out.dxf" >"$dir/save.scr"
    read -r ho hom < <(measure "$host" --script "$dir/open.scr")
    read -r hs hsm < <(measure "$host" --script "$dir/save.scr")
    read -r eo eom < <(measure $py "$gen" open "$file")
    read -r es esm < <(measure $py "$gen" save "$file" "$dir/ezdxf-out.dxf")
    peak=$(( hom > hsm ? hom : hsm ))
    epeak=$(( eom > esm ? eom : esm ))
    printf "%-6s %9s %7s | %8s %8s %6s %6s | %9s %9s %6s %6s | %6s MB %6s MB\n" \
      "$kind" "$n" "$mb" "$ho" "$eo" "$(ratio "$ho" "$eo")" "$(mbps "$mb" "$ho")" \
      "$hs" "$es" "$(ratio "$hs" "$es")" "$(mbps "$mb" "$hs")" "$peak" "$epeak"
  done
done
rm -f "$dir/open.scr" "$dir/save.scr" "$dir/host-out.dxf" "$dir/ezdxf-out.dxf" "$dir/time.txt"
