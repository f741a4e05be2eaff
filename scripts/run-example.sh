#!/usr/bin/env bash
# The main job: installs what the program needs, configures without the test and benchmark
# programs, builds the program (only it and the libraries it links, compiled in batches) and runs
# it in batch on a copy of the bundled example in the build folder, so the checkout stays clean;
# then says where the report went. Given arguments, runs the program with them instead.
#
# With --without-qt first, the same for the batch program built without Qt (nor the windows it
# carries), in build-noqt/ (or $ORVALE_BUILD_DIR): Qt need not be installed.
set -euo pipefail
# The arguments' relative paths are the caller's: the program runs from where it was called.
caller="$PWD"
cd "$(dirname "$0")/.."
with_qt=ON
if [ "${1:-}" = "--without-qt" ]; then
  with_qt=OFF
  shift
  export ORVALE_BUILD_DIR="${ORVALE_BUILD_DIR:-build-noqt}"
  scripts/setup.sh --batch
else
  scripts/setup.sh --program
fi
ORVALE_BUILD_TARGETS=orvale scripts/build.sh -DORVALE_WITH_QT="$with_qt" -DORVALE_BUILD_TESTS=OFF \
  -DORVALE_BUILD_BENCH=OFF -DORVALE_UNITY_BUILD=ON
build_dir="${ORVALE_BUILD_DIR:-build}"
program="$(cd "$build_dir" && pwd)/src/main/orvale"
if [ $# -gt 0 ]; then
  cd "$caller"
  exec "$program" "$@"
fi
work="$build_dir/example-run"
mkdir -p "$work"
cp examples/example.orv "$work/example.orv"
rm -f "$work/example.ovr"
status=0
"$program" -c "$work/example.orv" || status=$?
if [ -f "$work/example.ovr" ]; then
  echo
  echo "The report is in $(cd "$work" && pwd)/example.ovr ($(wc -l <"$work/example.ovr") lines)"
fi
exit "$status"
