#!/usr/bin/env bash
# Builds the benchmarks (Release), writes a 20,000-regulation installation, runs every benchmark on it and puts
# the search and start-up figures beside ripgrep's on the same files, printing the ratios.
#
# Both programs run pinned to the same cores (VERDALIS_BENCH_CPUS, "0,1" unless set) in one run, medians of
# VERDALIS_BENCH_RUNS runs (7). Needs ripgrep and hyperfine (Debian packages of those names) and Google
# Benchmark. The anchor is `rg -F -i -l -j<cores> --no-mmap TEXT File/Content`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VERDALIS_BUILD:-$root/build-bench}
dir=${VERDALIS_BENCH_DIR:-/tmp/verdalis-bench}
cpus=${VERDALIS_BENCH_CPUS:-0,1}
runs=${VERDALIS_BENCH_RUNS:-7}
regulations=${VERDALIS_BENCH_REGULATIONS:-20000}
out=${VERDALIS_BENCH_OUT:-$build/bench-results}

for tool in rg hyperfine python3; do
    command -v "$tool" >/dev/null || { echo "bench.sh: $tool is needed (apt-get install ripgrep hyperfine)" >&2; exit 2; }
done

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVERDALIS_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target verdalis-tool bench_search bench_windows
if [ ! -f "$dir/pengaturan.mil" ]; then
    rm -rf "$dir"
    "$build/verdalis-tool" sample "$dir" --regulations "$regulations"
fi
# The first start is measured on the catalogue as the sample wrote it; the benchmarks keep a copy beside it.
[ -f "$dir/Database/Peraturan.pristine" ] || cp "$dir/Database/Peraturan.mdb" "$dir/Database/Peraturan.pristine"
mkdir -p "$out"
export VERDALIS_BENCH_DIR=$dir QT_QPA_PLATFORM=offscreen
cores=$(( $(echo "$cpus" | tr ',' '\n' | wc -l) ))
pin="taskset -c $cpus"

$pin "$build/benchmarks/bench_search" --benchmark_out="$out/search.json" --benchmark_out_format=json
$pin "$build/benchmarks/bench_windows" --benchmark_out="$out/windows.json" --benchmark_out_format=json

# The same texts from the command line: ripgrep, and verdalis-tool (a new process: the saved index is read and
# every file's size and times are checked before the search).
rg_cmd() { echo "$pin rg -F -i -l -j$cores --no-mmap $* $dir/File/Content"; }
tool_cmd() { echo "$pin $build/verdalis-tool search ${2:-} $dir $1"; }
hf() { hyperfine -N -i -w 2 -r "$runs" --export-json "$out/$1.json" "${@:2}" >/dev/null; }
hf word "$(rg_cmd hutan)" "$(tool_cmd hutan)"
hf onepercent "$(rg_cmd bengawan)" "$(tool_cmd bengawan)"
hf absent "$(rg_cmd xylofon)" "$(tool_cmd xylofon)"
hf phrase "$(rg_cmd -e "'kawasan hutan lindung'" -e kawasan -e hutan -e lindung)" \
    "$(tool_cmd "'kawasan hutan lindung'" --frasa)"
hf digits "$(rg_cmd 2015)" "$(tool_cmd 2015)"
hf punctuation "$(rg_cmd P.14)" "$(tool_cmd P.14)"
hf tag "$(rg_cmd "'<No_Dokumen>'")"
# Peak memory of one search from the command line, in KB.
/usr/bin/time -f "%M" -o "$out/memory.txt" $pin "$build/verdalis-tool" search --frasa "$dir" "kawasan hutan lindung" >/dev/null

python3 - "$out" <<'EOF'
import json, os, statistics, sys
out = sys.argv[1]
def gbench(name):
    data = json.load(open(os.path.join(out, name)))
    return {b["name"]: b for b in data["benchmarks"]}
def ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale
def hf(name, k):
    return statistics.median(json.load(open(os.path.join(out, name + ".json")))["results"][k]["times"]) * 1e3
s = gbench("search.json")
w = gbench("windows.json")
rows = [("word in every file (hutan)", "word", 0), ("word in 1 % of files (bengawan)", "onepercent", 1),
        ("absent word (xylofon)", "absent", 2), ("phrase mode \"kawasan hutan lindung\"", "phrase", 3),
        ("digits \"2015\"", "digits", 4), ("punctuation \"P.14\"", "punctuation", 5)]
print()
print("| operation | Verdalis, hot index | verdalis-tool (process) | ripgrep | ratio hot | ratio tool |")
print("|---|---:|---:|---:|---:|---:|")
for label, key, arg in rows:
    hot = ms(s["BM_SessionSearch/%d" % arg])
    rg = hf(key, 0)
    tool = hf(key, 1)
    print("| %s | %.1f ms | %.0f ms | %.0f ms | %.2f | %.2f |" % (label, hot, tool, rg, hot / rg, tool / rg))
rg_absent = hf("absent", 0)
tag = hf("tag", 0)
build = ms(s["BM_BuildIndex/iterations:3"])
print("| index built from nothing | %.0f ms | | absent word %.0f ms | %.2f | |" % (build, rg_absent, build / rg_absent))
for label, name in [("start-up, window-free (second start)", "BM_StartUpSecond"),
                    ("start-up, window-free, adding 600", "BM_StartUpFirst/iterations:5")]:
    t = ms(s[name])
    print("| %s | %.0f ms | | tag %.0f ms | %.2f | |" % (label, t, tag, t / tag))
for label, name in [("start-up of the main window (second start)", "BM_MainWindowSecondStart/iterations:5"),
                    ("start-up of the main window, adding 600", "BM_MainWindowFirstStart/iterations:3")]:
    t = ms(w[name])
    print("| %s | %.0f ms | | tag %.0f ms | %.2f | |" % (label, t, tag, t / tag))
reader = ms(w["BM_RtfReaderAlone/1/iterations:3"])
for label, name in [("opening the largest regulation in the viewer", "BM_OpenInViewer/1/iterations:3"),
                    ("reader into the view's document in one edit block", "BM_ReadInOneEditBlock/1/iterations:3")]:
    t = ms(w[name])
    print("| %s | %.0f ms | | RTF reader alone %.0f ms | %.2f | |" % (label, t, reader, t / reader))
quarter = ms(w["BM_OpenInViewer/4/iterations:3"])
half = ms(w["BM_OpenInViewer/2/iterations:3"])
whole = ms(w["BM_OpenInViewer/1/iterations:3"])
print("| peak memory of a phrase search (verdalis-tool) | %.0f MB | | | | |" %
      (int(open(os.path.join(out, "memory.txt")).read().split()[-1]) / 1024))
print()
print("opening by size (a quarter, a half, the whole): %.0f, %.0f, %.0f ms" % (quarter, half, whole))
EOF
