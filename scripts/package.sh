#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it: lintian reports no error, the desktop entry and the
# AppStream metainfo it installs pass their validators, and it holds the programs, their links on the PATH and a
# sample installation whose settings file names the databases in /opt/verdalis/ (copied there by its postinst).
#   scripts/package.sh [BUILD_DIR]      (default: $VERDALIS_BUILD or build/); the .deb is left in BUILD_DIR/package/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${VERDALIS_BUILD:-$root/build}}
build=$(cd "$build" && pwd)

for tool in cpack dpkg-deb dpkg-shlibdeps fakeroot lintian desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "package.sh: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
cmake --build "$build" --target verdalis verdalis-tool >/dev/null

rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package" >"$build/package.log" 2>&1) || {
    cat "$build/package.log" >&2
    echo "package.sh: cpack failed" >&2
    exit 1
}
deb=$(ls "$build"/package/verdalis_*.deb)
echo "Built $deb"

failed=0
check() { # description, command...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what" >&2; failed=1; fi
}

check "lintian reports no error" lintian --fail-on error --tag-display-limit 0 "$deb"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
check "desktop entry is valid" desktop-file-validate "$tree/usr/share/applications/id.verdalis.Verdalis.desktop"
check "metainfo is valid" appstreamcli validate --no-net "$tree/usr/share/metainfo/id.verdalis.Verdalis.metainfo.xml"
for program in verdalis verdalis-tool; do
    check "$program in /opt/verdalis" test -x "$tree/opt/verdalis/$program"
    check "$program on the PATH" test "$(readlink "$tree/usr/bin/$program")" = "/opt/verdalis/$program"
done
sample="$tree/usr/share/verdalis/sample"
check "sample settings file names /opt/verdalis/" grep -q "^/opt/verdalis/Database/Peraturan.mdb" "$sample/pengaturan.mil"
check "no staging path in the settings file" bash -c "! grep -q '_CPack_Packages' '$sample/pengaturan.mil'"
check "no data of its own in /opt/verdalis (an upgrade keeps the data keepers' files)" \
    test ! -e "$tree/opt/verdalis/pengaturan.mil"
control=$(mktemp -d)
dpkg-deb -e "$deb" "$control"
check "postinst copies the sample only into a folder without a settings file" \
    grep -q '! -e /opt/verdalis/pengaturan.mil' "$control/postinst"
rm -rf "$control"
check "package depends on the SQLite driver" bash -c "dpkg-deb -f '$deb' Depends | grep -q libqt6sql6-sqlite"
check "package depends on mdbtools' library" bash -c "dpkg-deb -f '$deb' Depends | grep -q libmdb"
exit $failed
