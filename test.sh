#!/usr/bin/env bash
# Builds Verdalis and runs every test (offscreen: no display needed).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build=${VERDALIS_BUILD:-$root/build}
"$root/scripts/setup.sh"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
