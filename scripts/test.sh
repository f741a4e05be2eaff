#!/usr/bin/env bash
# The whole test suite: installs what is missing, builds, runs every test.
# Exit status 0 only when every test passes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${ORVALE_BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)" </dev/null
