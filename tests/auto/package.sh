#!/usr/bin/env bash
# Builds the binary package from the source tree ($1) as the README says
# (dpkg-buildpackage, in a copy of the tree, without the build-time tests that
# ctest has just run), then checks what it holds: the files, the dependencies
# the program needs, the desktop data, lintian, the hardening of the program,
# and that the packaged program starts.
#
# TMDEMO_PACKAGE_DEB names a package already built from this tree, to check
# in place of building one: CI hands over the one it built as Debian's archive
# builds it, so that the package is not built twice.
set -euo pipefail
source="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

if [ -n "${TMDEMO_PACKAGE_DEB:-}" ]; then
    deb="$TMDEMO_PACKAGE_DEB"
    [ -f "$deb" ] || fail "TMDEMO_PACKAGE_DEB names no file: $deb"
    version="$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
        fail "$deb is version $(dpkg-deb -f "$deb" Version), not this tree's $version"
else
    # The tree as committed or about to be, without build trees.
    mkdir "$work/tmdemo"
    git -C "$source" ls-files -z --cached --others --exclude-standard |
        (cd "$source" && xargs -0 cp --parents -t "$work/tmdemo" 2>/dev/null || true)
    (cd "$work/tmdemo" && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage --build=binary --no-sign -Pnocheck) \
        >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; exit 1; }
    deb="$(ls "$work"/tmdemo_*.deb)"
fi
echo "package: $(basename "$deb")"

depends="$(dpkg-deb -f "$deb" Depends)"
[[ "$depends" == *fonts-liberation2* ]] || fail "Depends lacks fonts-liberation2, the windows' font: $depends"
[[ "$depends" == *libqt6widgets6* ]] || fail "Depends lacks libqt6widgets6: $depends"
[[ "$(dpkg-deb -f "$deb" Recommends)" == *qt6-wayland* ]] || fail "Recommends lacks qt6-wayland"

root="$work/root"
dpkg-deb -x "$deb" "$root"
app=org.tmdemo.TMDemo
for file in usr/bin/tmdemo usr/share/applications/$app.desktop usr/share/metainfo/$app.metainfo.xml \
    usr/share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/$app.png \
    usr/share/doc/tmdemo/{copyright,changelog.Debian.gz} usr/share/man/{,ru/}man1/tmdemo.1.gz; do
    [ -f "$root/$file" ] || fail "missing from the package: $file"
done
desktop-file-validate "$root/usr/share/applications/$app.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml"
grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$root/usr/share/metainfo/$app.metainfo.xml" ||
    fail "the AppStream launchable is not the desktop entry $app.desktop"

# lintian: errors and warnings fail. The first upload names no bug to close
# until Debian's tracker has one (the ITP) for it.
lintian --pedantic --tag-display-limit 0 --suppress-tags initial-upload-closes-no-bugs "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
! grep -q '^[EW]: ' "$work/lintian" || fail "lintian reports errors or warnings"

# Hardened with dpkg-buildflags' flags: PIE, stack protector, fortified
# functions, read-only relocations and immediate binding. (Debian 12's
# compiler flags have no stack clash or control flow protection to check.)
hardening-check "$root/usr/bin/tmdemo" >"$work/hardening" || true # it also fails on what Debian 12 cannot have
cat "$work/hardening"
[ "$(grep -cE '^ (Position Independent Executable|Stack protected|Fortify Source functions|Read-only relocations|Immediate binding): yes' "$work/hardening")" -eq 5 ] ||
    fail "the program is not fully hardened"

# Still running after 3 s: it started and stays up.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/tmdemo" || status=$?
[ "$status" -eq 124 ] || fail "the packaged program ended early with status $status"
echo "the packaged program runs"
