#!/usr/bin/env bash
# prepare.sh BUILD_DIR DATA_DIR
# Builds the sky atlas's data into DATA_DIR when it is missing or older than the builder or
# the info texts.
set -euo pipefail
build=$1
data=$2
tool="$build/bin/noctar-catalogue"
[ -x "$tool" ] || exit 0
cache="${NOCTAR_NPM_CACHE:-$HOME/.cache/noctar-npm}"
d3="$cache/node_modules/d3-celestial/data"
atlas="$cache/node_modules/world-atlas"
if [ ! -f "$d3/constellations.json" ] || [ ! -f "$atlas/land-110m.json" ]; then
  mkdir -p "$cache"
  (cd "$cache" && npm install --no-audit --no-fund --ignore-scripts --silent \
      d3-celestial@0.7.35 world-atlas@2.0.2 >/dev/null)
fi
infos="$(cd "$(dirname "$0")" && pwd)/infos"
stamp="$data/NOCTAR.DAT"
if [ ! -f "$stamp" ] || [ ! -f "$data/START.EIN" ] || [ "$tool" -nt "$stamp" ] ||
   [ -n "$(find "$infos" -newer "$stamp" -print -quit)" ]; then
  echo "Building the sky atlas's catalogue data into $data"
  "$tool" "$data" "$d3" "$atlas" "$infos"
fi
