#!/usr/bin/env bash
# fuzz/run.sh TARGET [SECONDS]   runs one fuzz target with libFuzzer (default 600 seconds)
# fuzz/run.sh list               names the targets
# fuzz/run.sh seeds              writes the seed corpora and regression inputs again
#
# Builds the targets with Debian's clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz/, starts from fuzz/corpus/TARGET and fuzz/regressions/TARGET, and keeps what it
# finds in build-fuzz/corpus/TARGET (new inputs) and build-fuzz/findings/TARGET (crashes,
# hangs, sanitizer reports). A finding, once mended, belongs in fuzz/regressions/TARGET.
# FUZZ_JOBS=N runs N processes (default 1); the run is niced, the machine is shared.
set -euo pipefail
NOCTAR_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$NOCTAR_ROOT/tools/setup.sh"
FUZZ_DIR="$NOCTAR_ROOT/fuzz"
TARGETS=(install_file settings_file catalogue_file dropped_path conversions command_line wildcard
  corona_picture)

target=${1:-}
seconds=${2:-600}
case "$target" in
  "" | -h | --help)
    sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'
    exit 0 ;;
  list)
    printf '%s\n' "${TARGETS[@]}"
    exit 0 ;;
esac

noctar_install_packages
noctar_install_fuzz_packages
jobs=$(( $(noctar_jobs) > 3 ? 3 : $(noctar_jobs) ))

if [ "$target" = seeds ]; then
  cmake -S "$NOCTAR_ROOT" -B "$NOCTAR_ROOT/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DNOCTAR_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
  cmake --build "$NOCTAR_ROOT/build-test" -j "$jobs" --target fuzz_seeds
  "$NOCTAR_ROOT/build-test/fuzz/fuzz_seeds" corpus "$FUZZ_DIR/corpus"
  "$NOCTAR_ROOT/build-test/fuzz/fuzz_seeds" regressions "$FUZZ_DIR/regressions"
  exit 0
fi

printf '%s\n' "${TARGETS[@]}" | grep -qx "$target" || { echo "no such target: $target" >&2; exit 2; }

build="$NOCTAR_ROOT/build-fuzz"
cmake -S "$NOCTAR_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DNOCTAR_SANITIZE=ON -DNOCTAR_FUZZ=ON \
  -DNOCTAR_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$build" -j "$jobs" --target "fuzz_$target"

corpus="$build/corpus/$target"
findings="$build/findings/$target"
mkdir -p "$corpus" "$findings"
seeds=()
for dir in "$FUZZ_DIR/corpus/$target" "$FUZZ_DIR/regressions/$target"; do
  [ -d "$dir" ] && seeds+=("$dir")
done
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$findings"
parallel=()
[ "${FUZZ_JOBS:-1}" -gt 1 ] && parallel=(-jobs="$FUZZ_JOBS" -workers="$FUZZ_JOBS")
exec nice -n 10 "$build/fuzz/fuzz_$target" "$corpus" "${seeds[@]}" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -artifact_prefix="$findings/" -print_final_stats=1 "${parallel[@]}" </dev/null
