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

source "$NOCTAR_ROOT/tools/virtual_screen.sh"
noctar_start_virtual_screen
trap 'kill $NOCTAR_XVFB_PID 2>/dev/null' EXIT
"$NOCTAR_ROOT/build/benchmarks/key_to_screen" --data "$NOCTAR_ROOT/build/noctar" "${args[@]}"
