#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing, with
# apt-get (as root, or through sudo). With --program, only what the program itself needs: no
# GoogleTest and no Google Benchmark. With --batch, only what the batch program built without Qt
# needs: no Qt and no fonts either.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache
  libexpat1-dev libsuperlu-dev
)
if [ "${1:-}" != "--batch" ]; then
  packages+=(qt6-base-dev qt6-svg-dev fonts-liberation2 fonts-dejavu-core)
fi
if [ "${1:-}" != "--program" ] && [ "${1:-}" != "--batch" ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
