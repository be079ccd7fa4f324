#!/usr/bin/env bash
# ./test.sh   installs what is missing, builds with the sanitizers and runs every test.
set -euo pipefail
NOCTAR_ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$NOCTAR_ROOT/tools/setup.sh"

noctar_install_packages
noctar_french_locale
noctar_configure_build build-test -DCMAKE_BUILD_TYPE=Debug -DNOCTAR_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"

# The sky atlas's tests check the full generated catalogue data too.
"$NOCTAR_ROOT/tools/catalogue/prepare.sh" "$NOCTAR_ROOT/build-test" "$NOCTAR_ROOT/build-test/noctar"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$NOCTAR_ROOT/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$NOCTAR_ROOT/build-test"
ctest --output-on-failure -j "$(noctar_jobs)" "$@"
