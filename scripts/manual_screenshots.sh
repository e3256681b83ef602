#!/usr/bin/env bash
# The screenshots of the user manual (README.zh-CN.md), made from the real window: the built
# designer runs on an X server of this script's own, is driven with the mouse and the keyboard
# as a person drives it (xdotool), and each view is written to docs/images/. Run it by hand
# after a build, from the project folder, and look at the pictures before committing them:
#
#   bash scripts/manual_screenshots.sh [BUILD_FOLDER]     # default: build
#
# Needs Xvfb, xdotool and ImageMagick's import (apt-get install xvfb xdotool imagemagick).
# The designer keeps its settings and recovery copies in a folder of the script's own, which
# goes when the script ends, as do the X server and the designer it started.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
images=$here/docs/images
designer=$build/flowdesigner
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "manual_screenshots: $tool is missing" >&2; exit 1; }
done
[ -x "$designer" ] || { echo "manual_screenshots: no designer at $designer (build first)" >&2; exit 1; }
mkdir -p "$images"

# A folder of a fixed name, so that the dialogs in the pictures show the same path each run;
# it is the designer's home too (the file dialogs name it beside 计算机).
work=${TMPDIR:-/tmp}/flowdesigner-manual
if [ -e "$work" ]; then
  echo "manual_screenshots: $work is there already (left by another run?); remove it first" >&2
  exit 1
fi
mkdir -p "$work"
xvfb_pid=""
designer_pid=""
cleanup() {
  [ -n "$designer_pid" ] && kill "$designer_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number no other X server holds.
number=170
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
Xvfb ":$number" -screen 0 1400x950x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$number"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# The designer as a user starts it, in a folder of its own (its dialogs start there).
mkdir -p "$work/文档" "$work/config" "$work/state"
cd "$work/文档"
HOME=$work XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state "$designer" >"$work/designer.log" 2>&1 &
designer_pid=$!
window=$(xdotool search --sync --name '流程设计器$' | head -1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
# The canvas begins right of the button column and below the menu bar.
canvas_x=$((X + 96))
canvas_y=$((Y + 28))

pause() { sleep "${1:-0.4}"; }
click_at() { xdotool mousemove "$1" "$2" click 1; pause; }
# A click on the canvas at (x, y) pixels of the drawing.
click_canvas() { click_at $((canvas_x + $1)) $((canvas_y + $2)); }
press() { xdotool key "$@"; pause; }
# The window as it is now, into docs/images/NAME.png.
shot() {
  pause 0.6
  # Without the dates a file keeps its bytes when the window looks the same.
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -strip \
    -define png:exclude-chunks=date,time "$images/$1.png"
  echo "manual_screenshots: $images/$1.png"
}

# Without a window manager a closed dialog leaves no window with the keyboard: a click on
# empty canvas gives it back to the main window.
focus_window() { click_canvas 950 560; }
# A block placed with its tool's keys at (x, y), named as a person types a name.
block() {
  focus_window
  press "$1"
  click_canvas "$2" "$3"
  press F2
  pause
  press ctrl+a
  xdotool type --delay 60 "$4"
  press Return
}
connect() {
  focus_window
  press ctrl+2
  click_canvas "$1" "$2"
  click_canvas "$3" "$4"
}

block ctrl+1 150 60 "开始"
block ctrl+4 150 170 "填写请假单"
block ctrl+3 150 290 "部门经理审批"
block ctrl+4 460 290 "人事部备案"
block ctrl+1 460 410 "结束"
block ctrl+5 560 130 "附请假条"
connect 150 60 150 170
connect 150 170 150 290
connect 150 290 460 290
connect 460 290 460 410
click_canvas 150 290  # 部门经理审批 selected: the status bar describes it
xdotool mousemove $((canvas_x + 330)) $((canvas_y + 200))
shot window

focus_window
click_at $((X + 22)) $((Y + 12))
shot menu-file
press Escape
click_at $((X + 72)) $((Y + 12))
shot menu-edit
press Escape
click_at $((X + 172)) $((Y + 12))
shot menu-arrange
press Escape

click_canvas 150 290
press shift+F2
shot property-dialog
press Escape

focus_window
press F1
shot shortcuts
press Escape

focus_window
press ctrl+e
shot export-dialog
press Escape

focus_window
press F5
shot flow-data
