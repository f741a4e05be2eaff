#!/usr/bin/env bash
# The main job: installs what is missing, builds the program and runs it on the bundled example.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ $# -eq 0 ]; then set -- -c examples/example.orv; fi
"${ORVALE_BUILD_DIR:-build}/src/main/orvale" "$@"
