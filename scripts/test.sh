#!/usr/bin/env bash
# The whole test suite: installs what is missing, builds, runs every test, then runs the engine's
# suites again under the sanitizers (scripts/test-sanitized.sh). Both runs share one empty
# temporary folder, which must be empty again at the end: every test removes what it writes.
# Exit status 0 only when every test passes and nothing is left behind.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Every target, the test and benchmark programs with the program, compiled in batches for speed.
scripts/build.sh -DORVALE_BUILD_TESTS=ON -DORVALE_BUILD_BENCH=ON -DORVALE_UNITY_BUILD=ON
export QT_QPA_PLATFORM=offscreen

scratch="$(mktemp -d)"
# Qt makes its runtime folder in the temporary folder when none is given: keep it apart.
runtime="$(mktemp -d)"
trap 'rm -rf "$scratch" "$runtime"' EXIT
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$runtime}"
failed=0
TMPDIR="$scratch" ctest --test-dir "${ORVALE_BUILD_DIR:-build}" --output-on-failure \
  --parallel "$(nproc)" </dev/null || failed=1
TMPDIR="$scratch" scripts/test-sanitized.sh </dev/null || failed=1

left="$(find "$scratch" -mindepth 1 -maxdepth 1)"
if [ -n "$left" ]; then
  echo "The tests left these in the temporary folder:"
  echo "$left"
  failed=1
fi
exit "$failed"
