#!/usr/bin/env bash
# Times the host against ezdxf on the same drawings: opening, and opening and
# saving, at 10,000, 100,000 and 1,000,000 entities, beside a plain C++ split
# of the file into group-code/value pairs (scripts/bench_split.cpp, the
# baseline of reading), and the peak memory of each. The drawings:
#   lines  LINE only;
#   mixed  LINE, CIRCLE, ARC, LWPOLYLINE, TEXT, 3DFACE, POLYFACE in turn on 50
#          layers, extended data on a tenth;
#   real   as other programs make them: LINE, CIRCLE, ARC, LWPOLYLINE of 10
#          vertices, TEXT, MTEXT, INSERT of a block with two attributes, 3DFACE
#          in turn, a polyface cube every 100th, 50 layers, extended data on a
#          tenth. Goals: open + save at least 50 times ezdxf's speed, peak
#          memory under twice the file, open within 4 times the split.
# Not part of the tests; CI never runs it.
#
# usage: scripts/bench.sh [COUNT...]     (default: 10000 100000 1000000)
# The drawings are made once with /usr/bin/python3 + ezdxf into
# ${ZARN_BENCH_DIR:-build/bench}; the host is build/release/bin/zarnhost, the
# split build/release/bin/bench_split (built here, with the project's flags).
# The host and the split take the best of three runs, ezdxf one; the peak
# memory of each comes from a run of its own.
set -euo pipefail
export LC_ALL=C  # the clock's and awk's decimal point
cd "$(dirname "$0")/.."
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(10000 100000 1000000)
dir=${ZARN_BENCH_DIR:-build/bench}
host=build/release/bin/zarnhost
split=build/release/bin/bench_split
py=/usr/bin/python3
gen=scripts/bench_drawing.py
[ -x "$host" ] || { echo "build the host first (scripts/build.sh)" >&2; exit 1; }
cmake --build build/release --target bench_split >/dev/null
$py -c "import ezdxf" 2>/dev/null || { echo "python3-ezdxf is missing for $py" >&2; exit 1; }
mkdir -p "$dir"

# Seconds (wall clock, to the millisecond) of one command, from bash's own
# clock around it, so no process of the measuring itself (a date, a time)
# is counted: a run of a few milliseconds would otherwise carry some 2 ms of
# theirs.
seconds() {
  local t0 t1
  t0=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  t1=$EPOCHREALTIME
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f\n", b - a }'
}
# Peak memory (MB) of one command, in a run of its own under time.
peak_mb() {
  /usr/bin/time -o "$dir/time.txt" -f "%M" "$@" >/dev/null 2>&1
  awk -v kb="$(tail -n 1 "$dir/time.txt")" 'BEGIN { printf "%.0f\n", kb / 1024 }'
}
# "SECONDS MB" of one run, and of the best of three runs (the least time).
measure() { echo "$(seconds "$@") $(peak_mb "$@")"; }
best() {
  local s bs=0
  for _ in 1 2 3; do
    s=$(seconds "$@")
    if [ "$bs" = 0 ] || awk -v a="$s" -v b="$bs" 'BEGIN { exit !(a < b) }'; then bs=$s; fi
  done
  echo "$bs $(peak_mb "$@")"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0) printf "%.1f", b / a; else print "-" }'; }
mbps() { awk -v mb="$1" -v s="$2" 'BEGIN { if (s > 0) printf "%.0f", mb / s; else print "-" }'; }

printf "%-5s %8s %6s | %6s | %6s %7s %5s %5s %5s | %6s %7s %5s %5s | %5s %5s %5s\n" \
  kind entities MB "split" "host" "ezdxf" ratio /splt "MB/s" "host" "ezdxf" ratio "MB/s" "peak" "ezdxf" /file
printf "%-5s %8s %6s | %6s | %-32s | %-26s | %-17s\n" "" "" "" "s" "open s" "open + save s" "peak MB"
for kind in lines mixed real; do
  for n in "${counts[@]}"; do
    file="$dir/$kind-$n.dxf"
    [ -f "$file" ] || $py "$gen" make "$kind" "$n" "$file"
    mb=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f", b / 1048576 }')
    printf 'OPEN\n%s\n' "$file" >"$dir/open.scr"
    printf 'OPEN\n%s\nSAVEAS\n%s\n' "$file" "$dir/host-out.dxf" >"$dir/save.scr"
    read -r so _ < <(best "$split" "$file")
    read -r ho hom < <(best "$host" --script "$dir/open.scr")
    read -r hs hsm < <(best "$host" --script "$dir/save.scr")
    read -r eo eom < <(measure $py "$gen" open "$file")
    read -r es esm < <(measure $py "$gen" save "$file" "$dir/ezdxf-out.dxf")
    peak=$(( hom > hsm ? hom : hsm ))
    epeak=$(( eom > esm ? eom : esm ))
    printf "%-5s %8s %6s | %6s | %6s %7s %5s %5s %5s | %6s %7s %5s %5s | %5s %5s %5s\n" \
      "$kind" "$n" "$mb" "$so" "$ho" "$eo" "$(ratio "$ho" "$eo")" "$(ratio "$so" "$ho")" "$(mbps "$mb" "$ho")" \
      "$hs" "$es" "$(ratio "$hs" "$es")" "$(mbps "$mb" "$hs")" "$peak" "$epeak" "$(ratio "$mb" "$peak")"
  done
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
  base=$(seconds "$host" --script "$dir/open.scr")
  full=$(seconds "$host" --script "$dir/copy.scr")
  awk -v a="$full" -v b="$base" 'BEGIN { d = a - b; printf "%.2f", (d > 0 ? d : 0) }'
  rm -f "$dir/open.scr" "$dir/copy.scr"
}
c25=$(copy_seconds 25000)
c100=$(copy_seconds 100000)
printf "\n%-18s %9s %9s %6s\n" "COPY + UNDO" "25k s" "100k s" ratio
printf "%-18s %9s %9s %6s\n" lines "$c25" "$c100" "$(ratio "$c25" "$c100")"
