#!/usr/bin/env bash
# Times the host against ezdxf on the same drawings: opening, and opening and
# saving, of drawings of lines only and of mixed entities (LINE, CIRCLE, ARC,
# LWPOLYLINE, TEXT, 3DFACE, POLYFACE on 50 layers, extended data on a tenth)
# at 10,000, 100,000 and 1,000,000 entities, then of drawings as other
# programs make them (attributed block references and MTEXT among them)
# against ezdxf and a plain split of the file. Not part of the tests.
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

# A drawing as other programs make them ("real": LINE, CIRCLE, ARC, LWPOLYLINE
# of 10 vertices, TEXT, MTEXT, INSERT of a block with two attributes, 3DFACE
# in turn, a polyface cube every 100th, 50 layers, extended data on a tenth),
# against ezdxf and against a plain C++ split of the file into group-code/value
# pairs (scripts/bench_split.cpp). Goals: open + save 50 times ezdxf's speed,
# peak memory under twice the file, open within 4 times the split.
split=$dir/bench_split
[ "$split" -nt scripts/bench_split.cpp ] || g++ -O2 -std=c++17 -o "$split" scripts/bench_split.cpp
printf "\n%-6s %9s %7s | %7s %8s %8s %6s %6s | %9s %9s %6s | %9s %9s %5s\n" \
  kind entities MB "split s" "host s" "ezdxf s" ratio /split "host o+s" "ezdxf o+s" ratio "host peak" "ezdxf peak" /file
for n in "${counts[@]}"; do
  file="$dir/real-$n.dxf"
  [ -f "$file" ] || $py "$gen" make real "$n" "$file"
  mb=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f", b / 1048576 }')
  printf 'OPEN\n%s\n' "$file" >"$dir/open.scr"
  printf 'OPEN\n%s\nSAVEAS\n%s\n' "$file" "$dir/host-out.dxf" >"$dir/save.scr"
  read -r so _ < <(measure "$split" "$file")
  read -r ho hom < <(measure "$host" --script "$dir/open.scr")
  read -r hs hsm < <(measure "$host" --script "$dir/save.scr")
  read -r eo eom < <(measure $py "$gen" open "$file")
  read -r es esm < <(measure $py "$gen" save "$file" "$dir/ezdxf-out.dxf")
  peak=$(( hom > hsm ? hom : hsm ))
  epeak=$(( eom > esm ? eom : esm ))
  printf "%-6s %9s %7s | %7s %8s %8s %6s %6s | %9s %9s %6s | %6s MB %6s MB %5s\n" \
    real "$n" "$mb" "$so" "$ho" "$eo" "$(ratio "$ho" "$eo")" "$(ratio "$so" "$ho")" \
    "$hs" "$es" "$(ratio "$hs" "$es")" "$peak" "$epeak" "$(ratio "$mb" "$peak")"
done
rm -f "$dir/open.scr" "$dir/save.scr" "$dir/host-out.dxf" "$dir/ezdxf-out.dxf" "$dir/time.txt"

# COPY and UNDO of every line of a drawing of lines (the selection given by
# handles, as a user picks them): the time of OPEN + COPY + UNDO less that of
# OPEN alone, at 25,000 and 100,000 entities; the ratio should stay near 4.
copy_seconds() {
  local n=$1 file="$dir/lines-$1.dxf"
  [ -f "$file" ] || $py "$gen" make lines "$n" "$file"
  printf 'OPEN\n%s\n' "$file" >"$dir/open.scr"
  { printf 'OPEN\n%s\nCOPY\n' "$file"
    awk 'NR % 2 == 1 { code = $1; next } code == 0 { entity = ($1 == "LINE") } code == 5 && entity { print; entity = 0 }' "$file"
    printf '\n0,0\n10,0\nUNDO\n1\n'; } >"$dir/copy.scr"
  read -r base _ < <(measure "$host" --script "$dir/open.scr")
  read -r full _ < <(measure "$host" --script "$dir/copy.scr")
  awk -v a="$full" -v b="$base" 'BEGIN { d = a - b; printf "%.2f", (d > 0 ? d : 0) }'
  rm -f "$dir/open.scr" "$dir/copy.scr" "$dir/time.txt"
}
c25=$(copy_seconds 25000)
c100=$(copy_seconds 100000)
printf "\n%-18s %9s %9s %6s\n" "COPY + UNDO" "25k s" "100k s" ratio
printf "%-18s %9s %9s %6s\n" lines "$c25" "$c100" "$(ratio "$c25" "$c100")"
