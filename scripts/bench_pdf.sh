#!/usr/bin/env bash
# Times what a reader waits for when a regulation kept as a 500-page PDF opens in the viewer: the whole window
# path until the page of the first hit is drawn (bench_pdfwindows), beside `pdftoppm -f 1 -l 1` (poppler-utils) on
# the same file as a new process, drawing the first page at the screen's 96 dots per inch. Prints both and their
# ratio. Needs hyperfine, poppler-utils and Google Benchmark (libbenchmark-dev). Pinned to VERDALIS_BENCH_CPUS
# ("0,1"): the viewer draws on a thread of its own and reads the pages' words on as many as it may use.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VERDALIS_BUILD:-$root/build-bench}
cpus=${VERDALIS_BENCH_CPUS:-0,1}
runs=${VERDALIS_BENCH_RUNS:-10}
out=${VERDALIS_BENCH_OUT:-$build/bench-results}
export VERDALIS_BENCH_PDF=${VERDALIS_BENCH_PDF:-/tmp/verdalis-bench-500.pdf}
export QT_QPA_PLATFORM=offscreen
pin="taskset -c $cpus"

for tool in hyperfine pdftoppm python3; do
    command -v "$tool" >/dev/null || { echo "bench_pdf.sh: $tool is needed" >&2; exit 2; }
done

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVERDALIS_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_pdfwindows
mkdir -p "$out"
"$build/benchmarks/bench_pdfwindows" --write-only
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

$pin "$build/benchmarks/bench_pdfwindows" --benchmark_out="$out/pdf.json" --benchmark_out_format=json
hyperfine -N -w 2 -r "$runs" --export-json "$out/pdftoppm.json" \
    "$pin pdftoppm -f 1 -l 1 -r 96 -png $VERDALIS_BENCH_PDF $scratch/page" >/dev/null

python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
bench = {b["name"]: b for b in json.load(open(out + "/pdf.json"))["benchmarks"]}
def ms(name):
    b = bench[name]
    return b["real_time"] * {"ms": 1, "us": 1e-3, "ns": 1e-6}[b["time_unit"]]
poppler = json.load(open(out + "/pdftoppm.json"))["results"][0]["median"] * 1000
print("| operation | Verdalis | pdftoppm -f 1 -l 1 | ratio |")
print("|---|---|---|---|")
for label, name in [("500-page PDF: opened, first page drawn", "BM_OpenPdfFirstPage/iterations:5"),
                    ("500-page PDF: words read, phrase highlighted, first hit's page drawn",
                     "BM_OpenPdfFirstHighlightedPage/iterations:5")]:
    print("| %s | %.0f ms | %.0f ms | %.2f |" % (label, ms(name), poppler, ms(name) / poppler))
print("| words and places of all 500 pages (part of the above) | %.0f ms | | |"
      % ms("BM_PdfWordsOfAllPages/iterations:5"))
print("| jump to page 250 until drawn | %.0f ms | | |" % ms("BM_PdfJumpToPage250/iterations:6"))
PY
