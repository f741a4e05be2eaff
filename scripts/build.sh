#!/usr/bin/env bash
# Configures and builds into build/ (or $ORVALE_BUILD_DIR). Arguments go to the configure step.
# ORVALE_BUILD_TARGETS, when set, names the targets to build (e.g. "orvale"); otherwise all of them.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${ORVALE_BUILD_DIR:-build}"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
targets=()
for t in ${ORVALE_BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
