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

# generate BLOCKS PREFIX: PREFIX.psr, PREFIX.dot and PREFIX.dia, one drawing in three forms.
# Blocks of 520 x 240 window units (ellipses and rectangles in turn, each with a Chinese
# caption) stand 640 units apart across and 400 down in a square grid; each is joined to its
# right neighbour, the last of a row to the block below, and the very last to the first.
# flowtool exports at --scale 0.5 (8 units a pixel); Graphviz gets the same geometry in
# points at 72 dpi (8 units a point) and Dia in centimetres (160 units a centimetre, which
# Dia's PNG export draws at 20 pixels a centimetre).
generate() {
  awk -v n="$1" -v prefix="$2" 'BEGIN {
    cols = int(sqrt(n)); if (cols * cols < n) cols++
    rows = int((n + cols - 1) / cols)
    w = 520; h = 240; dx = 640; dy = 400; cm = 160
    height = (rows - 1) * dy + h
    psr = prefix ".psr"; dot = prefix ".dot"; dia = prefix ".dia"
    print "FLOWDESIGN PSR 1\nlayout d_flow_design_draw" > psr
    print "digraph flow {\n graph [splines=line, outputorder=edgesfirst, dpi=72, pad=0.3];" > dot
    print " node [fixedsize=true, width=" w/8/72 ", height=" h/8/72 ", fontname=\"Noto Sans CJK SC\", fontsize=6.7, style=filled, fillcolor=\"#e1ecfa\"];" > dot
    print " edge [arrowsize=0.4];" > dot
    print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dia:diagram xmlns:dia=\"http://www.lysator.liu.se/~alla/dia/\">\n<dia:layer name=\"Background\" visible=\"true\" active=\"true\">" > dia
    for (i = 0; i < n; i++) {
      c = i % cols; r = int(i / cols)
      x[i] = c * dx; y[i] = r * dy
      oval = (i % 2 == 0)
      name[i] = (oval ? "oval_" : "r_") i + 1
      text = "任务" i + 1
      printf "create %s(band=detail name=%s x=%d y=%d width=%d height=%d brush.hatch=6 brush.color=16444641 pen.width=5 pen.color=0 moveable=1 resizeable=1)\n", (oval ? "ellipse" : "rectangle"), name[i], x[i], y[i], w, h > psr
      printf "create text(band=detail name=%s_text x=%d y=%d width=%d height=%d text=\x27%s\x27 alignment=2 color=0 font.face=\x27Arial\x27 font.height=-10 background.mode=1 moveable=1)\n", name[i], x[i] + 60, y[i] + 40, w - 120, h - 80, text > psr
      printf " n%d [shape=%s, pos=\"%.2f,%.2f!\", label=\"%s\"];\n", i, (oval ? "ellipse" : "box"), (x[i] + w / 2) / 8, (height - y[i] - h / 2) / 8, text > dot
      printf "<dia:object type=\"Flowchart - %s\" version=\"0\" id=\"B%d\">\n", (oval ? "Ellipse" : "Box"), i > dia
      printf "<dia:attribute name=\"elem_corner\"><dia:point val=\"%.3f,%.3f\"/></dia:attribute>\n", x[i] / cm, y[i] / cm > dia
      printf "<dia:attribute name=\"elem_width\"><dia:real val=\"%.3f\"/></dia:attribute><dia:attribute name=\"elem_height\"><dia:real val=\"%.3f\"/></dia:attribute>\n", w / cm, h / cm > dia
      printf "<dia:attribute name=\"inner_color\"><dia:color val=\"#e1ecfa\"/></dia:attribute><dia:attribute name=\"show_background\"><dia:boolean val=\"true\"/></dia:attribute>\n" > dia
      printf "<dia:attribute name=\"text\"><dia:composite type=\"text\"><dia:attribute name=\"string\"><dia:string>#%s#</dia:string></dia:attribute><dia:attribute name=\"font\"><dia:font family=\"sans\" style=\"0\" name=\"Helvetica\"/></dia:attribute><dia:attribute name=\"height\"><dia:real val=\"0.33\"/></dia:attribute><dia:attribute name=\"pos\"><dia:point val=\"%.3f,%.3f\"/></dia:attribute><dia:attribute name=\"color\"><dia:color val=\"#000000\"/></dia:attribute><dia:attribute name=\"alignment\"><dia:enum val=\"1\"/></dia:attribute></dia:composite></dia:attribute>\n</dia:object>\n", text, (x[i] + w / 2) / cm, (y[i] + h / 2 + 20) / cm > dia
    }
    for (i = 0; i < n; i++) {
      c = i % cols
      if (i == n - 1) j = 0; else if (c < cols - 1 && i + 1 < n) j = i + 1; else j = i + cols < n ? i + cols : 0
      if (j == i + 1) { x1 = x[i] + w; y1 = y[i] + h / 2; x2 = x[j]; y2 = y[j] + h / 2 }
      else { x1 = x[i] + w / 2; y1 = y[i] + h; x2 = x[j] + w / 2; y2 = y[j] }
      tag = name[i] "|" name[j] "@0"
      # The connector as the designer draws it: the line, a stub into the arrow head and its
      # two barbs.
      ux = x2 - x1; uy = y2 - y1; len = sqrt(ux * ux + uy * uy); ux /= len; uy /= len
      sx = x2 - 20 * ux; sy = y2 - 20 * uy
      bx = x2 - 22 * ux; by = y2 - 22 * uy
      printf "create line(band=detail name=line_%d x1=%d y1=%d x2=%d y2=%d tag=\x27%s\x27 pen.width=1 pen.color=0)\n", i + 1, x1, y1, sx, sy, tag > psr
      printf "create line(band=detail name=line_%dh x1=%d y1=%d x2=%d y2=%d tag=\x27%s\x27 pen.width=1 pen.color=0)\n", i + 1, sx, sy, x2, y2, tag > psr
      printf "create line(band=detail name=line_%di x1=%d y1=%d x2=%d y2=%d tag=\x27%s\x27 pen.width=1 pen.color=0)\n", i + 1, bx - 12 * uy, by + 12 * ux, x2, y2, tag > psr
      printf "create line(band=detail name=line_%dj x1=%d y1=%d x2=%d y2=%d tag=\x27%s\x27 pen.width=1 pen.color=0)\n", i + 1, bx + 12 * uy, by - 12 * ux, x2, y2, tag > psr
      printf " n%d -> n%d;\n", i, j > dot
      printf "<dia:object type=\"Standard - Line\" version=\"0\" id=\"L%d\"><dia:attribute name=\"conn_endpoints\"><dia:point val=\"%.3f,%.3f\"/><dia:point val=\"%.3f,%.3f\"/></dia:attribute><dia:attribute name=\"end_arrow\"><dia:enum val=\"22\"/></dia:attribute><dia:attribute name=\"end_arrow_length\"><dia:real val=\"0.15\"/></dia:attribute><dia:attribute name=\"end_arrow_width\"><dia:real val=\"0.15\"/></dia:attribute></dia:object>\n", i, x1 / cm, y1 / cm, x2 / cm, y2 / cm > dia
    }
    print "row" > psr
    print "}" > dot
    print "</dia:layer>\n</dia:diagram>" > dia
  }'
}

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
