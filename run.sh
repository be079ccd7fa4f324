#!/usr/bin/env bash
# ./run.sh [program] [args...]   installs what is missing, builds, prepares the
# sky atlas's data and starts the program (the sky atlas by default).
# ./run.sh --build               builds and prepares without starting anything.
set -euo pipefail
NOCTAR_ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$NOCTAR_ROOT/tools/setup.sh"

noctar_install_packages
noctar_configure_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The sky atlas reads its catalogue files from its working folder.
DATA="$NOCTAR_ROOT/build/noctar"
if [ -x "$NOCTAR_ROOT/tools/catalogue/prepare.sh" ]; then
  "$NOCTAR_ROOT/tools/catalogue/prepare.sh" "$NOCTAR_ROOT/build" "$DATA"
fi

[ "${1:-}" = "--build" ] && exit 0

program="${1:-noctar}"
[ $# -gt 0 ] && shift
case "$program" in
  */*|.*) echo "run.sh: unknown program '$program'" >&2; exit 2 ;;
esac
exe="$NOCTAR_ROOT/build/bin/$program"
if [ ! -x "$exe" ]; then
  echo "run.sh: program '$program' is not built yet. Available:" >&2
  ls "$NOCTAR_ROOT/build/bin" >&2 || true
  exit 2
fi
# The simulations take their whole command line as one text ("1200 800").
if [ "$program" = noctar ]; then
  mkdir -p "$DATA" && cd "$DATA"
fi
if [ $# -gt 0 ]; then
  exec "$exe" "$*"
else
  exec "$exe"
fi
