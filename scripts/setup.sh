#!/usr/bin/env bash
# Installs what the build needs (Debian 12 packages) when it is missing, then configures and builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VERDALIS_BUILD:-$root/build}

packages=(cmake make g++ pkg-config qt6-base-dev libqt6sql6-sqlite fonts-liberation fonts-dejavu-core clang-format universal-ctags strace
    # Qt Linguist (lupdate, lrelease and their CMake functions) for Qt's own texts in Indonesian
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    # mdbtools' library, read by verdalis-tool import-mdb
    mdbtools-dev
    # a collection built from the files an office holds: PDF text and pages (poppler), scans (Tesseract with the
    # Indonesian data), TIFF scans (Qt's image plugins), Word and OpenDocument files (LibreOffice, run headless)
    libpoppler-qt6-dev libtesseract-dev tesseract-ocr tesseract-ocr-ind qt6-image-formats-plugins
    libreoffice-writer-nogui
    # the program's icons, drawn from SVG files (QtSvg with its icon and image plugins)
    qt6-svg-dev
    # the .deb (CPack's dpkg-shlibdeps, file, scripts/package.sh's fakeroot) and the validators its test runs
    dpkg-dev file fakeroot lintian appstream desktop-file-utils)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

cmake -S "$root" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"
