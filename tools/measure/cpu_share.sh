#!/usr/bin/env bash
# The share of a core a program uses: starts it on its own virtual screen (Xvfb,
# 1920x1080), optionally clicks into its window, lets it settle, then reads its processor
# time (user + system, /proc/PID/stat) over a span of real time.
#
#   cpu_share.sh [--settle S] [--span S] [--click X,Y]... -- PROGRAM [ARGS...]
#
# --click X,Y clicks at window pixel (X, Y) once the window shows (in order, 0.3 s apart).
# Prints one line: "<percent> % of a core over <span> s".
set -u
settle=2
span=5
clicks=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case "$1" in
    --settle) settle=$2; shift 2 ;;
    --span) span=$2; shift 2 ;;
    --click) clicks+=("$2"); shift 2 ;;
    *) echo "cpu_share.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ "${1:-}" = "--" ] && shift
[ $# -gt 0 ] || { echo "usage: cpu_share.sh [--settle S] [--span S] [--click X,Y]... -- PROGRAM [ARGS...]" >&2; exit 2; }

source "$(dirname "$0")/../virtual_screen.sh"
noctar_start_virtual_screen
cleanup() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  kill "$NOCTAR_XVFB_PID" 2>/dev/null
}
trap cleanup EXIT
export QT_QPA_PLATFORM=xcb

"$@" >/dev/null 2>&1 &
pid=$!
w=""
for _ in $(seq 150); do
  w=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -1)
  [ -n "$w" ] && break
  sleep 0.1
done
[ -n "$w" ] || { echo "cpu_share.sh: no window appeared" >&2; exit 1; }
sleep 0.5
for c in "${clicks[@]}"; do
  xdotool mousemove --window "$w" "${c%,*}" "${c#*,}" click 1
  sleep 0.3
done
sleep "$settle"

ticks() { awk '{print $14 + $15}' /proc/$pid/stat; }
hz=$(getconf CLK_TCK)
t0=$(date +%s.%N)
c0=$(ticks)
sleep "$span"
c1=$(ticks)
t1=$(date +%s.%N)
kill -0 $pid 2>/dev/null || { echo "cpu_share.sh: the program ended during the span" >&2; exit 1; }
awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$hz" \
  'BEGIN { printf "%.1f %% of a core over %.1f s\n", 100 * (c1 - c0) / hz / (t1 - t0), t1 - t0 }'
