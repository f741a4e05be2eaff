#!/usr/bin/env bash
# Runs one libFuzzer target for a while by hand: scripts/fuzz.sh <name> [seconds]
# Targets: the *.cmake lists in fuzz/. Builds with clang (installed when missing) into build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
name="${1:?usage: scripts/fuzz.sh <target> [seconds]}"
seconds="${2:-300}"
scripts/setup.sh
if ! command -v clang++ >/dev/null; then
  echo "Installing: clang"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends clang </dev/null
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DORVALE_FUZZ=ON -DORVALE_WITH_QT=OFF \
  -DORVALE_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz --target "fuzz_$name"
mkdir -p "build-fuzz/corpus-$name"
"build-fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" "build-fuzz/corpus-$name" "fuzz/corpus/$name"
