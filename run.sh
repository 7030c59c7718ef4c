#!/usr/bin/env bash
# Builds Verdalis, generates the sample installation and starts Verdalis on it.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build=${VERDALIS_BUILD:-$root/build}
"$root/scripts/setup.sh"
sample="$build/sample"
rm -rf "$sample"
"$build/verdalis-tool" sample "$sample"
# The program reads its settings file from its own folder, so it runs from inside the installation.
cp "$build/verdalis" "$sample/verdalis"
exec "$sample/verdalis" "$@"
