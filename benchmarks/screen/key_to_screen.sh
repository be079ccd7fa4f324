#!/usr/bin/env bash
# Key-to-screen latency of the sky atlas on a virtual 1920 x 1080 screen (see key_to_screen.cpp):
#   benchmarks/screen/key_to_screen.sh [--rounds N] [--starts N] [NAME=PROGRAM]...
# Installs and builds what is missing (./run.sh --build); with no program given it measures
# build/bin/noctar. Several programs (an older build, say) take turns on the same machine.
set -euo pipefail
NOCTAR_ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
"$NOCTAR_ROOT/run.sh" --build >/dev/null

args=() programs=0
for a in "$@"; do
  args+=("$a")
  case "$a" in *=*) programs=$((programs + 1)) ;; esac
done
[ "$programs" -gt 0 ] || args+=("noctar=$NOCTAR_ROOT/build/bin/noctar")

for d in $(seq 140 199); do
  [ -e "/tmp/.X$d-lock" ] || [ -e "/tmp/.X11-unix/X$d" ] || break
done
Xvfb ":$d" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 100); do xdpyinfo -display ":$d" >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=":$d" "$NOCTAR_ROOT/build/benchmarks/key_to_screen" --data "$NOCTAR_ROOT/build/noctar" \
  "${args[@]}"
