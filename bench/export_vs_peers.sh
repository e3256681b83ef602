#!/usr/bin/env bash
# How fast `flowtool export` writes pictures of a large drawing, next to the tools a user would
# otherwise reach for: Graphviz (neato -n2, positions fixed) and Dia (dia --export). The same
# drawing of BLOCKS blocks in a grid, each joined to the next by an arrow, is written as a
# drawing file, as Graphviz dot and as Dia XML, and each tool renders it as PNG (about 8,000
# pixels wide), SVG and PDF.
#
# Fair by construction: every tool runs pinned to the same processors (CORES, four by default;
# flowtool paints a PNG on as many threads as it is given, at most four, and is measured on
# one processor too), each once to warm the caches before anything is timed, then RUNS rounds
# in which every tool runs once in turn, so that a slow spell of the shared machine falls on
# all alike. For each: the median wall time, processor time (user and system) and peak
# resident memory from GNU time; the ratios flowtool / peer at the end. Dia exports without
# any display server (its -e needs none). Then the drawing ten times as large is exported as
# PNG once more to show how the time grows.
#
#   bash bench/export_vs_peers.sh [BUILD_DIR] [BLOCKS] [RUNS]      (CORES=0-3 by default)
#
# Graphviz, Dia and GNU time come from Debian and are installed here when missing (not by
# scripts/setup.sh: only this benchmark needs them).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
blocks=${2:-10000}
runs=${3:-5}
cores=${CORES:-0-3}
one_core=${cores%%[-,]*}
flowtool=$build/flowtool
[ -x "$flowtool" ] || { echo "no $flowtool: build first" >&2; exit 1; }

need=()
command -v neato >/dev/null 2>&1 || need+=(graphviz)
command -v dia >/dev/null 2>&1 || need+=(dia)
[ -x /usr/bin/time ] || need+=(time)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/export_vs_peers.XXXXXX")
trap 'rm -rf "$work"' EXIT

source "$top/bench/generate_drawing.sh"

# The tools, as label and command (OUT stands for the output file, in $work).
declare -A command
labels=()
tool() { labels+=("$1"); command[$1]=$2; }
for type in png svg pdf; do
  tool "flowtool $type" "taskset -c $cores env QT_QPA_PLATFORM=offscreen $flowtool export --scale 0.5 $work/flow.psr OUT.$type"
  [ $type = png ] && tool "flowtool png, one core" "taskset -c $one_core env QT_QPA_PLATFORM=offscreen $flowtool export --scale 0.5 $work/flow.psr OUT.png"
  tool "neato $type" "taskset -c $cores neato -n2 -T$type -o OUT.$type $work/flow.dot"
done
tool "dia png" "taskset -c $cores env -u DISPLAY dia -n -t cairo-png -e OUT.png $work/flow.dia"
tool "dia svg" "taskset -c $cores env -u DISPLAY dia -n -t svg -e OUT.svg $work/flow.dia"
tool "dia pdf" "taskset -c $cores env -u DISPLAY dia -n -t pdf -e OUT.pdf $work/flow.dia"

# run LABEL: one run of the tool; appends "wall cpu mib" to $work/<label>.runs.
run() {
  local label=$1 file=${1// /_}
  local out=$work/out_${file//,/}
  eval "/usr/bin/time -f '%e %U %S %M' -o $work/time.txt ${command[$label]//OUT/$out}" > "$work/out.log" 2>&1 ||
    { echo "$label failed:" >&2; cat "$work/out.log" "$work/time.txt" >&2; exit 1; }
  awk '{ printf "%s %.2f %.1f\n", $1, $2 + $3, $4 / 1024 }' "$work/time.txt" >> "$work/$file.runs"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "generating $blocks blocks and $blocks connectors in $work"
generate "$blocks" "$work/flow"
echo "$(nproc) processors on the machine; every tool pinned to processors $cores, the one-core run to $one_core"
for label in "${labels[@]}"; do run "$label"; rm -f "$work/${label// /_}.runs"; done   # warm-up
for ((k = 0; k < runs; k++)); do
  for label in "${labels[@]}"; do run "$label"; done
done

png_size() { file "$1" | sed -n 's/.*PNG image data, \([0-9]*\) x \([0-9]*\).*/\1x\2/p'; }
echo "picture sizes: flowtool $(png_size "$work/out_flowtool_png.png"), neato $(png_size "$work/out_neato_png.png"), dia $(png_size "$work/out_dia_png.png")"
printf '%-24s %9s %9s %10s   (median of %d interleaved runs)\n' tool "wall s" "CPU s" "peak MiB" "$runs"
declare -A wall cpu mib
for label in "${labels[@]}"; do
  file=$work/${label// /_}.runs
  wall[$label]=$(awk '{ print $1 }' "$file" | median)
  cpu[$label]=$(awk '{ print $2 }' "$file" | median)
  mib[$label]=$(awk '{ print $3 }' "$file" | median)
  printf '%-24s %9.2f %9.2f %10.1f\n' "$label" "${wall[$label]}" "${cpu[$label]}" "${mib[$label]}"
done
ratio() {  # ratio A B: flowtool / peer for wall, CPU and memory
  awk -v a="$1" -v b="$2" -v aw="${wall[$1]}" -v bw="${wall[$2]}" -v ac="${cpu[$1]}" -v bc="${cpu[$2]}" \
      -v am="${mib[$1]}" -v bm="${mib[$2]}" \
      'BEGIN { printf "%-24s / %-10s wall %.2f  CPU %.2f  memory %.2f\n", a, b, aw / bw, ac / bc, am / bm }'
}
for type in png svg pdf; do
  ratio "flowtool $type" "neato $type"
  ratio "flowtool $type" "dia $type"
done
ratio "flowtool png, one core" "neato png"
ratio "flowtool png, one core" "dia png"

large=$((blocks * 10))
echo "generating $large blocks and $large connectors"
generate "$large" "$work/large"
/usr/bin/time -f '%e %U %S %M' -o "$work/time.txt" taskset -c "$cores" env QT_QPA_PLATFORM=offscreen \
  "$flowtool" export --scale 0.5 "$work/large.psr" "$work/large.png" > /dev/null
read -r lw lu ls lm < "$work/time.txt"
awk -v w="$lw" -v c="$(echo "$lu + $ls" | bc)" -v m="$lm" -v base="${wall["flowtool png"]}" -v n="$large" 'BEGIN {
  printf "flowtool png, %d blocks: %.2f s wall, %.2f s CPU, %.1f MiB; %.2f times the wall time of %s blocks\n", n, w, c, m / 1024, w / base, "'"$blocks"'"
}'
