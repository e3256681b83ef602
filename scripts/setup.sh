#!/usr/bin/env bash
# Sets up a fresh Debian machine for the flow designer, builds it, and then either starts the
# designer ("run") or runs every test ("test").
#   bash scripts/setup.sh run     install what is missing, build, start the designer
#   bash scripts/setup.sh test    install what is missing, build, run the whole test suite
set -euo pipefail

mode=${1:-}
case "$mode" in run|test) ;; *) echo "usage: bash scripts/setup.sh run|test" >&2; exit 2 ;; esac

top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
jobs=$(nproc 2>/dev/null || echo 2)

packages=(build-essential cmake ninja-build pkg-config
          qt6-base-dev qt6-svg-dev libgl1-mesa-dev qt6-translations-l10n zlib1g-dev libjpeg-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          clang libclang-rt-14-dev
          libgraphviz-dev
          fonts-noto-cjk fontconfig fcitx5-frontend-qt6 xvfb xauth x11-utils xdotool
          fcitx5 dbus-daemon
          desktop-file-utils shared-mime-info libxml2-utils poppler-utils)
# Node.js and npm run the BPMN model reader in the tests. A machine may already have them
# from another source (whose nodejs bundles npm and conflicts with Debian's npm package).
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {  # build <dir> [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; return 1; }
  cmake --build "$dir" -j "$jobs"
}

# The BPMN tools the tests read, lint, run and lay out BPMN files with (bpmn-moddle, bpmnlint,
# bpmn-engine, bpmn-auto-layout), at the versions of tests/bpmn/package-lock.json, into
# <build dir>/npm. Only the set-up reaches the registry.
install_bpmn_reader() {  # install_bpmn_reader <build dir>
  local dir=$1/npm
  [ -f "$dir/node_modules/bpmn-moddle/package.json" ] && cmp -s tests/bpmn/package-lock.json "$dir/package-lock.json" && return 0
  mkdir -p "$dir"
  cp tests/bpmn/package.json tests/bpmn/package-lock.json "$dir/"
  npm ci --prefix "$dir" --prefer-offline --no-audit --no-fund --loglevel=error
}

install_missing

if [ "$mode" = run ]; then
  build build -DCMAKE_BUILD_TYPE=Release -DFLOW_BENCH=OFF
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "no display found: starting the designer on a virtual X server (xvfb-run)"
    exec xvfb-run -a ./build/flowdesigner
  fi
  exec ./build/flowdesigner
fi

# test: the whole suite with the optimised build, then once more under AddressSanitizer and
# UndefinedBehaviorSanitizer with clang, which also builds and runs the fuzz targets.
export QT_QPA_PLATFORM=offscreen
build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
install_bpmn_reader build
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600

CC=clang CXX=clang++ build build-asan -DCMAKE_BUILD_TYPE=Debug -DFLOW_SANITIZE=ON \
  -DFLOW_FUZZ=ON -DFLOW_BENCH=OFF -DFLOW_FUZZ_SECONDS="${FLOW_FUZZ_SECONDS:-30}"
install_bpmn_reader build-asan
# A leak fails the run too, but in the font and bus libraries of tests/leak_suppressions.txt.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 900
