#!/usr/bin/env bash
# The main job: installs what is missing, builds the program, runs it on the bundled example and
# prints the report file the run wrote.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ $# -eq 0 ]; then set -- -c examples/example.orv; fi
"${ORVALE_BUILD_DIR:-build}/src/main/orvale" "$@"
# The report sits next to the analysed document, under its name with the extension .ovr.
for arg in "$@"; do
  case "$arg" in
    *.orv)
      report="${arg%.orv}.ovr"
      if [ -f "$report" ]; then
        echo
        echo "==== $report ===="
        cat "$report"
      fi
      ;;
  esac
done
