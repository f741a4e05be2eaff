#!/usr/bin/env bash
# Configures and builds into build/ (or $ORVALE_BUILD_DIR). Arguments go to the configure step (a
# folder configured before is configured again with them). ORVALE_BUILD_TARGETS, when set, names
# the targets to build (e.g. "orvale"); otherwise all of them.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${ORVALE_BUILD_DIR:-build}"
# The compiler cache keys on paths relative to the checkout and not on the build folder, so a
# clone in another folder (or a second build folder) reuses what the first compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
elif [ $# -gt 0 ]; then
  cmake -S . -B "$build_dir" "$@"
fi
targets=()
for t in ${ORVALE_BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build_dir" --parallel "${ORVALE_BUILD_JOBS:-$(nproc)}" "${targets[@]}"
