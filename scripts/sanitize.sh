#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan into build-asan/ (-DVERDALIS_SANITIZE=ON) and runs the whole
# test suite there, the fuzz corpus replays included. Any memory error, leak or undefined behaviour ends the
# test that met it with the sanitizer's report.
#
#   scripts/sanitize.sh            every test
#   scripts/sanitize.sh -R viewer  only the tests whose names match (any ctest option passes through)
#
# The build takes a while (JOBS, default the number of processors, limits the parallel compiles and tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VERDALIS_SANITIZE_BUILD:-$root/build-asan}
jobs=${JOBS:-$(nproc)}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERDALIS_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$jobs"
cd "$build"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if [ -f "$root/scripts/lsan.supp" ]; then
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
fi
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" "$@"
