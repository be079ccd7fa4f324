#!/usr/bin/env bash
# The processor share of every simulation, idle and in its running animations, under a
# virtual screen (see cpu_share.sh), with the machine's load before and after.
#
#   tools/measure/simulations_cpu.sh [--runs N] [BIN_DIR]...     (default: build/bin)
#
# With several folders of programs (two builds to compare) each case runs with each
# build in turn, so that both see the same load; one column per folder. With --runs N
# every case runs N times and the median shows (a busy machine scatters the figures).
# The running cases click their start label and measure while the animation goes on.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
runs=1
if [ "${1:-}" = --runs ]; then
  runs=$2
  shift 2
fi
[ $# -gt 0 ] || set -- "$here/../../build/bin"
share="$here/cpu_share.sh"

# One case with every build: NAME STATE [cpu_share.sh options...]
measure() {
  local name=$1 state=$2
  shift 2
  local -A got=()
  for _ in $(seq "$runs"); do
    for i in "${!dirs[@]}"; do
      local exe="${dirs[$i]}/$name"
      [ -x "$exe" ] || continue
      got[$i]+="$("$share" "$@" -- "$exe" 2>/dev/null | awk '/of a core/{print $1}') "
    done
  done
  printf '%-13s %-8s' "$name" "$state"
  for i in "${!dirs[@]}"; do
    printf ' %10s' "$(echo "${got[$i]:-}" | tr ' ' '\n' | grep . | sort -g |
      awk '{v[NR] = $1} END {if (NR == 0) print "-"; else print v[int((NR + 1) / 2)] " %"}')"
  done
  printf '\n'
}

dirs=("$@")
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-13s %-8s' program state
for bin in "${dirs[@]}"; do
  label=$(basename "$bin")
  [ "$label" = bin ] && label=$(basename "$(dirname "$bin")")
  printf ' %10s' "$label"
done
printf '\n'
for exe in "${dirs[0]}"/*; do
  name=$(basename "$exe")
  case "$name" in noctar*) continue ;; esac
  [ -x "$exe" ] || continue
  measure "$name" idle
done
# The start labels, in window pixels: "Dessiner", "Démarrer", "Démarrer".
measure harmonograph drawing --settle 1 --click 572,326
measure springbob running --settle 1 --click 540,354
measure quincunx running --settle 1 --click 476,338
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
