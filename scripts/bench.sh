#!/usr/bin/env bash
# Builds the benchmarks, writes a 20,000-regulation installation and runs every benchmark on it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VERDALIS_BUILD:-$root/build-bench}
cmake -S "$root" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DVERDALIS_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
dir=${VERDALIS_BENCH_DIR:-/tmp/verdalis-bench}
if [ ! -f "$dir/pengaturan.mil" ]; then
    rm -rf "$dir"
    "$build/verdalis-tool" sample "$dir" --regulations 20000
fi
export VERDALIS_BENCH_DIR=$dir
for b in "$build"/benchmarks/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] && "$b"
done
