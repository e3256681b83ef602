# Sourced by the benchmark scripts: writes one drawing in the forms each tool reads.
#
# generate BLOCKS PREFIX [psr]: PREFIX.psr, PREFIX.dot and PREFIX.dia, one drawing in three
# forms (with "psr", the drawing file alone).
# Blocks of 520 x 240 window units (ellipses and rectangles in turn, each with a Chinese
# caption) stand 640 units apart across and 400 down in a square grid; each is joined to its
# right neighbour, the last of a row to the block below, and the very last to the first.
# flowtool exports at --scale 0.5 (8 units a pixel); Graphviz gets the same geometry in
# points at 72 dpi (8 units a point) and Dia in centimetres (160 units a centimetre, which
# Dia's PNG export draws at 20 pixels a centimetre).
generate() {
  awk -v n="$1" -v prefix="$2" -v only="${3:-}" 'BEGIN {
    cols = int(sqrt(n)); if (cols * cols < n) cols++
    rows = int((n + cols - 1) / cols)
    w = 520; h = 240; dx = 640; dy = 400; cm = 160
    height = (rows - 1) * dy + h
    psr = prefix ".psr"; dot = prefix ".dot"; dia = prefix ".dia"
    if (only == "psr") { dot = "/dev/null"; dia = "/dev/null" }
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
