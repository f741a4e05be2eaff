#!/usr/bin/env bash
# The engine's suites and the fuzz seeds under AddressSanitizer and UndefinedBehaviorSanitizer,
# built without Qt into a second folder (build-asan/, or $ORVALE_BUILD_DIR-asan/). A freed block
# or an overflow that still holds plausible bytes passes the ordinary build; here the first
# report ends the test. Exit status 0 only when every test passes.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${ORVALE_BUILD_DIR:-build}-asan"

# Only what runs here is built: the window layer, the shell with the program that needs it, and
# the benchmarks stay out.
folders=(core units geometry graphics fe sections model spec formulas loads loadanalysis structural prestress checks report reportgen graphs exchange root)
targets=(fuzz_seed_runners)
for f in "${folders[@]}"; do targets+=("test_$f"); done
labels="^($(IFS='|'; echo "${folders[*]}")|fuzz)\$"

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
# Compiled file by file, unlike the ordinary build's batches: each file must compile alone, with
# its own includes, as an editor's code index reads it; a folder configured for batches before is
# switched over.
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVALE_SANITIZE=ON -DORVALE_WITH_QT=OFF -DORVALE_UNITY_BUILD=OFF "$@"
elif grep -q '^ORVALE_UNITY_BUILD:BOOL=ON' "$build_dir/CMakeCache.txt"; then
  cmake -S . -B "$build_dir" -DORVALE_UNITY_BUILD=OFF "$@"
fi
cmake --build "$build_dir" --parallel "$(nproc)" --target "${targets[@]}"

# Options given by the caller come last and win.
export ASAN_OPTIONS="halt_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" -L "$labels" </dev/null
