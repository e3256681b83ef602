#!/usr/bin/env bash
# How fast `flowtool export` writes a PNG of a large drawing, next to the tools a user would
# otherwise reach for: Graphviz (neato -n2, positions fixed) and Dia (dia --export). The same
# drawing of BLOCKS blocks in a grid, each joined to the next by an arrow, is written as a
# drawing file, as Graphviz dot and as Dia XML, and each tool renders it to a PNG about 8,000
# pixels wide. Wall time and peak memory come from /usr/bin/time -v; the ratios flowtool /
# peer are printed at the end. Then the drawing ten times as large is exported once more to
# show how the time grows.
#
#   bash bench/export_vs_peers.sh [BUILD_DIR] [BLOCKS] [RUNS]
#
# Graphviz, Dia and GNU time come from Debian and are installed here when missing (not by
# scripts/setup.sh: only this benchmark needs them). Dia runs on a virtual X server when
# there is no display.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
blocks=${2:-10000}
runs=${3:-3}
flowtool=$build/flowtool
[ -x "$flowtool" ] || { echo "no $flowtool: build first" >&2; exit 1; }

need=()
command -v neato >/dev/null 2>&1 || need+=(graphviz)
command -v dia >/dev/null 2>&1 || need+=(dia)
[ -x /usr/bin/time ] || need+=(time)
command -v xvfb-run >/dev/null 2>&1 || need+=(xvfb xauth)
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

# measure LABEL COMMAND...: runs the command RUNS times under /usr/bin/time -v; prints the
# median wall time (s) and the median peak memory (MiB), and leaves them in $seconds, $mib.
measure() {
  local label=$1; shift
  local times=() memories=()
  for ((k = 0; k < runs; k++)); do
    /usr/bin/time -v -o "$work/time.txt" "$@" > "$work/out.log" 2>&1 ||
      { echo "$label failed:" >&2; cat "$work/out.log" "$work/time.txt" >&2; exit 1; }
    times+=("$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' "$work/time.txt")")
    memories+=("$(awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$work/time.txt")")
  done
  seconds=$(printf '%s\n' "${times[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  mib=$(printf '%s\n' "${memories[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  printf '%-34s %9.2f s %10.1f MiB\n' "$label" "$seconds" "$mib"
}

png_size() { file "$1" | sed -n 's/.*PNG image data, \([0-9]*\) x \([0-9]*\).*/\1x\2/p'; }

echo "generating $blocks blocks and $blocks connectors in $work"
generate "$blocks" "$work/flow"
dia_display=()
[ -z "${DISPLAY:-}" ] && dia_display=(xvfb-run -a)

echo "median of $runs runs, $(nproc) processors"
measure "flowtool export (PNG)" env QT_QPA_PLATFORM=offscreen "$flowtool" export --scale 0.5 "$work/flow.psr" "$work/flowtool.png"
flow_s=$seconds flow_mib=$mib
size=$(png_size "$work/flowtool.png")
measure "neato -n2 -Tpng" neato -n2 -Tpng -o "$work/neato.png" "$work/flow.dot"
neato_s=$seconds neato_mib=$mib
# Dia's PNG export draws 20 pixels a centimetre whatever --size says; the Dia file is drawn
# at 160 units a centimetre, so its picture comes out as wide as flowtool's.
measure "dia --export (cairo-png)" "${dia_display[@]}" dia -n -t cairo-png -e "$work/dia.png" "$work/flow.dia"
dia_s=$seconds dia_mib=$mib
echo "picture sizes: flowtool $size, neato $(png_size "$work/neato.png"), dia $(png_size "$work/dia.png")"
awk -v fs="$flow_s" -v fm="$flow_mib" -v ns="$neato_s" -v nm="$neato_mib" -v ds="$dia_s" -v dm="$dia_mib" 'BEGIN {
  printf "ratio flowtool / neato: time %.2f, memory %.2f\n", fs / ns, fm / nm
  printf "ratio flowtool / dia:   time %.2f, memory %.2f\n", fs / ds, fm / dm
}'

large=$((blocks * 10))
echo "generating $large blocks and $large connectors"
generate "$large" "$work/large"
measure "flowtool export, $large blocks" env QT_QPA_PLATFORM=offscreen "$flowtool" export --scale 0.5 "$work/large.psr" "$work/large.png"
echo "picture size: $(png_size "$work/large.png")"
awk -v s="$seconds" -v base="$flow_s" 'BEGIN { printf "ratio %s blocks / %s blocks: time %.2f\n", "'"$large"'", "'"$blocks"'", s / base }'
