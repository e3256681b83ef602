#!/usr/bin/env bash
# How long flowtool's commands on a drawing file take next to merely reading the file (cat):
# flowdata, check and the BPMN export of drawings of 1,000 to 1,000,000 blocks (six objects a
# block: the block, its caption and a connector of four segments), written as
# bench/generate_drawing.sh writes them (each command with its cap on level entries raised, as a
# million blocks in a chain have a million). Every command pinned to the same processors (CORES,
# four by default), run once to warm the caches and the file into memory, then RUNS rounds in
# which each runs once in turn; the median wall time (the clock around the command, GNU time
# counting only to 10 ms), processor time and peak memory of each, the ratio to cat's time and
# to the file's size.
#
#   bash bench/flowtool_vs_cat.sh [BUILD_DIR] [RUNS] [BLOCKS...]   (CORES=0-3 by default)
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
runs=${2:-5}
shift $(( $# >= 2 ? 2 : $# ))
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1000 10000 100000 1000000)
cores=${CORES:-0-3}
flowtool=$build/flowtool
[ -x "$flowtool" ] || { echo "no $flowtool: build first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "GNU time is needed (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/flowtool_vs_cat.XXXXXX")
trap 'rm -rf "$work"' EXIT
source "$top/bench/generate_drawing.sh"

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "$(nproc) processors on the machine; every command pinned to processors $cores"
printf '%-9s %-9s %9s %8s %8s %9s %8s %8s\n' blocks command "wall s" "CPU s" "MiB" "× cat" "× file" ""
for blocks in "${sizes[@]}"; do
  drawing=$work/flow_$blocks
  generate "$blocks" "$drawing" psr
  file_mib=$(awk -v b="$(stat -c %s "$drawing.psr")" 'BEGIN { printf "%.1f", b / 1048576 }')
  declare -A command=(
    [cat]="cat $drawing.psr"
    [flowdata]="$flowtool flowdata --max-levels 100000000 $drawing.psr"
    [check]="$flowtool check --max-levels 100000000 $drawing.psr"
    [bpmn]="$flowtool export --format bpmn --max-levels 100000000 $drawing.psr -"
  )
  order=(cat flowdata check bpmn)
  declare -A stopped=()
  for name in "${order[@]}"; do rm -f "$work/$name.runs"; done
  for ((k = -1; k < runs; k++)); do  # round -1 warms up
    for name in "${order[@]}"; do
      start=$(date +%s%N)
      /usr/bin/time -f '%U %S %M' -o "$work/time.txt" taskset -c "$cores" ${command[$name]} > /dev/null 2> "$work/err.txt" ||
        { [ "$name" = check ] || grep -q "层级数超过" "$work/err.txt" ||
          { echo "$name failed:" >&2; cat "$work/err.txt" >&2; exit 1; }; }
      # A command past its cap on level entries stops: it is reported as stopped.
      if grep -q "层级数超过" "$work/err.txt"; then stopped[$name]=1; fi
      end=$(date +%s%N)
      [ $k -ge 0 ] && awk -v ns=$((end - start)) '{ printf "%.4f %.2f %.1f\n", ns / 1e9, $1 + $2, $3 / 1024 }' "$work/time.txt" >> "$work/$name.runs"
    done
  done
  cat_s=$(awk '{ print $1 }' "$work/cat.runs" | median)
  for name in "${order[@]}"; do
    if [ -n "${stopped[$name]:-}" ]; then
      printf '%-9d %-9s   stopped: more level entries than its cap\n' "$blocks" "$name"
      continue
    fi
    wall=$(awk '{ print $1 }' "$work/$name.runs" | median)
    cpu=$(awk '{ print $2 }' "$work/$name.runs" | median)
    mib=$(awk '{ print $3 }' "$work/$name.runs" | median)
    awk -v b="$blocks" -v n="$name" -v w="$wall" -v c="$cpu" -v m="$mib" -v cs="$cat_s" -v f="$file_mib" 'BEGIN {
      printf "%-9d %-9s %9.3f %8.2f %8.1f %9.1f %8.2f\n", b, n, w, c, m, (cs > 0 ? w / cs : 0), m / f }'
  done
  echo "          (file $file_mib MiB, $((blocks * 6)) objects)"
  rm -f "$drawing.psr"
done
