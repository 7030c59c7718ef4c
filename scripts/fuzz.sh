#!/usr/bin/env bash
# Fuzzes the readers of outside input for longer than the test run does (./test.sh only replays the seed
# corpora in fuzz/corpus/). Builds the libFuzzer targets with clang into build-fuzz/ (AddressSanitizer and
# UBSan included), then runs each target for SECONDS, at most FUZZ_PARALLEL (default 4) at a time, one job each.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 600          (every target, 10 minutes)
#                                                   scripts/fuzz.sh 3600 rtf     (the RTF reader, an hour)
#
# Targets: rtf headertags settings entrycodec unscramble. FUZZ_ARGS adds libFuzzer options (e.g. -max_len=65536). New inputs go to build-fuzz/corpus/<target>/, the log
# to build-fuzz/fuzz-<target>.log, a failing input to build-fuzz/crashes/<target>/. A failing input, once the
# fault is mended, belongs in fuzz/corpus/<target>/ under a name that says what it holds, so every test run
# replays it from then on.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VERDALIS_FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(rtf headertags settings entrycodec unscramble)
parallel=${FUZZ_PARALLEL:-4}

# libFuzzer comes with Debian's clang package.
if ! command -v clang++ >/dev/null; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: clang"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq clang >/dev/null
fi
CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERDALIS_FUZZ=ON >/dev/null
cmake --build "$build" -j"$parallel" --target "${targets[@]/#/fuzz_}"

run_one() {
    local target=$1
    local work="$build/corpus/$target" crashes="$build/crashes/$target"
    mkdir -p "$work" "$crashes"
    local dict=()
    [ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
    # shellcheck disable=SC2086
    QT_QPA_PLATFORM=offscreen "$build/fuzz/fuzz_$target" "${dict[@]}" ${FUZZ_ARGS:-} -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" "$work" "$root/fuzz/corpus/$target" \
        >"$build/fuzz-$target.log" 2>&1
}

running=0
failed=0
for target in "${targets[@]}"; do
    if [ "$running" -ge "$parallel" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
    echo "fuzzing $target for $seconds s"
    run_one "$target" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done

for target in "${targets[@]}"; do
    log="$build/fuzz-$target.log"
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || echo "cov: ?")
    found=$(find "$build/crashes/$target" -type f | wc -l)
    echo "$target: $runs executions, $cov, $found failing inputs (log: $log)"
done
exit $failed
