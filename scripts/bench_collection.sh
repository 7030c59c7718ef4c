#!/usr/bin/env bash
# Times what a data keeper waits for when a collection is built: `verdalis-tool add` of 1,000 RTF regulations into
# an empty collection (one process, as a data keeper runs it), and of 20 scanned pages, the text of each recognised
# by OCR; beside the second, the `tesseract` command on the same pages, so that the time per page is a ratio.
#
# The regulations and pages are written here, our own invented text. Needs hyperfine, tesseract-ocr with
# tesseract-ocr-ind, ImageMagick and libtiff-tools (Debian packages of those names). Pinned to
# VERDALIS_BENCH_CPUS ("0,1").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VERDALIS_BUILD:-$root/build-bench}
work=${VERDALIS_BENCH_COLLECTION:-/tmp/verdalis-bench-collection}
cpus=${VERDALIS_BENCH_CPUS:-0,1}
regulations=${VERDALIS_BENCH_ADDS:-1000}
pages=${VERDALIS_BENCH_PAGES:-20}
runs=${VERDALIS_BENCH_RUNS:-3}
pin="taskset -c $cpus"

for tool in hyperfine tesseract python3 tiffcp; do
    command -v "$tool" >/dev/null || { echo "bench_collection.sh: $tool is needed" >&2; exit 2; }
done
[ -x /usr/bin/convert ] || { echo "bench_collection.sh: ImageMagick (/usr/bin/convert) is needed" >&2; exit 2; }

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target verdalis-tool
tool="$build/verdalis-tool"
export QT_QPA_PLATFORM=offscreen

rm -rf "$work"
mkdir -p "$work/rtf" "$work/scan"
# 1,000 regulations of a few kilobytes each, every one with its own title block, number and date.
python3 - "$work/rtf" "$regulations" <<'PY'
import random, sys
folder, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(2027)
types = ["PERATURAN PEMERINTAH REPUBLIK INDONESIA", "PERATURAN MENTERI KEHUTANAN REPUBLIK INDONESIA",
         "UNDANG-UNDANG REPUBLIK INDONESIA", "KEPUTUSAN MENTERI KEHUTANAN"]
words = ("hutan kawasan lindung produksi konservasi rehabilitasi lahan masyarakat pengelolaan izin pemanfaatan "
         "hasil kayu satwa tumbuhan daerah aliran sungai reboisasi tata batas kesatuan wilayah").split()
months = ["Januari", "Februari", "Maret", "April", "Mei", "Juni", "Juli", "Agustus", "September", "Oktober",
          "November", "Desember"]
for i in range(count):
    year = 1990 + i % 34
    subject = " ".join(rng.choice(words) for _ in range(5)).upper()
    body = []
    for p in range(1, 25):
        body.append("Pasal %d\\par " % p + " ".join(rng.choice(words) for _ in range(40)) + ".\\par")
    rtf = ("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n\\pard %s\\par\nNOMOR %d TAHUN %d\\par\nTENTANG\\par\n%s\\par\n"
           "\\par\n%s\nDitetapkan di Jakarta\\par\npada tanggal %d %s %d\\par\n}\n") % (
        rng.choice(types), i + 1, year, subject, "\n".join(body), 1 + i % 28, months[i % 12], year)
    with open("%s/peraturan-%04d.rtf" % (folder, i), "w", encoding="ascii") as f:
        f.write(rtf)
PY
# 20 scanned pages: A4 at 300 dpi, black text on white, as a scanner gives them.
for ((p = 1; p <= pages; p++)); do
    {
        echo "PERATURAN MENTERI KEHUTANAN REPUBLIK INDONESIA"
        echo "NOMOR P.$p/MENHUT-II/2020"
        echo "TENTANG"
        echo "PENGELOLAAN KAWASAN HUTAN LINDUNG HALAMAN $p"
        echo ""
        for ((l = 1; l <= 30; l++)); do
            echo "Pasal $l kawasan hutan lindung dikelola bersama masyarakat sekitar hutan."
        done
        echo "Ditetapkan di Jakarta"
        echo "pada tanggal $p Maret 2020"
    } >"$work/scan/text-$p.txt"
    /usr/bin/convert -size 2480x3508 xc:white -density 300 -units PixelsPerInch -font DejaVu-Sans -pointsize 11 \
        -fill black -annotate +180+240 "$(cat "$work/scan/text-$p.txt")" -colorspace Gray "$work/scan/halaman-$p.png"
done

echo "== add of $regulations RTF regulations into an empty collection (one process)"
hyperfine --runs "$runs" --prepare "rm -rf $work/c && $tool init $work/c >/dev/null" \
    "$pin $tool add $work/c $work/rtf/*.rtf --perihal Kehutanan >/dev/null" --export-json "$work/add-rtf.json"

echo "== add of $pages scanned pages (OCR) beside tesseract on the same pages"
hyperfine --runs "$runs" --prepare "rm -rf $work/s && $tool init $work/s >/dev/null" \
    "$pin $tool add $work/s $work/scan/halaman-*.png --perihal Kehutanan >/dev/null" \
    "$pin bash -c 'for f in $work/scan/halaman-*.png; do tesseract \$f - -l ind >/dev/null 2>&1; done'" \
    "$pin bash -c 'for f in $work/scan/halaman-*.png; do OMP_THREAD_LIMIT=1 tesseract \$f - -l ind >/dev/null 2>&1; done'" \
    --export-json "$work/add-scan.json"
# The same pages as one multi-page TIFF: one file's pages are read on the processors at once.
for ((p = 1; p <= pages; p++)); do
    /usr/bin/convert "$work/scan/halaman-$p.png" -compress lzw "$work/scan/halaman-$p.tif"
done
tiffcp $(for ((p = 1; p <= pages; p++)); do echo "$work/scan/halaman-$p.tif"; done) "$work/scan/semua.tif"
hyperfine --runs "$runs" --prepare "rm -rf $work/t && $tool init $work/t >/dev/null" \
    "$pin $tool add $work/t $work/scan/semua.tif --perihal Kehutanan >/dev/null" --export-json "$work/add-tiff.json"

python3 - "$work" "$regulations" "$pages" <<'PY'
import json, sys
work, regulations, pages = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rtf = json.load(open(work + "/add-rtf.json"))["results"][0]["median"]
scan = json.load(open(work + "/add-scan.json"))["results"]
add, ocr, single = scan[0]["median"], scan[1]["median"], scan[2]["median"]
tiff = json.load(open(work + "/add-tiff.json"))["results"][0]["median"]
print("add, RTF:   %.2f s for %d regulations, %.1f ms each" % (rtf, regulations, rtf * 1000 / regulations))
print("add, %d scanned pages as files: %.2f s per page; tesseract %.2f s per page (ratio %.2f), "
      "tesseract with OMP_THREAD_LIMIT=1 %.2f s per page (ratio %.2f)" %
      (pages, add / pages, ocr / pages, add / ocr, single / pages, add / single))
print("add, the same pages as one TIFF: %.2f s per page (ratio %.2f to tesseract with OMP_THREAD_LIMIT=1)" %
      (tiff / pages, tiff / single))
PY
