#!/usr/bin/env bash
# Builds the .deb with CPack from the build tree ($1), unpacks it into a
# throwaway root, checks what landed, validates the desktop data and the
# package (lintian, pedantic), starts the installed program once, headless,
# for a few seconds, and checks that no .deb is made without dpkg-shlibdeps.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >/dev/null
deb="$(ls "$work"/out/tmdemo_*.deb)"
echo "package: $(basename "$deb")"

dpkg-deb --info "$deb" >"$work/info"
grep -q '^ Depends:.*libqt6widgets6' "$work/info" || { echo "Depends lacks libqt6widgets6"; cat "$work/info"; exit 1; }
grep -q '^ Recommends:.*qt6-wayland' "$work/info" || { echo "Recommends lacks qt6-wayland"; cat "$work/info"; exit 1; }
grep -q '^ Maintainer: .\+' "$work/info"
grep -q '^ Description: .\+' "$work/info"

dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/tmdemo \
    usr/share/applications/org.tmdemo.TMDemo.desktop \
    usr/share/metainfo/org.tmdemo.TMDemo.metainfo.xml \
    usr/share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/org.tmdemo.TMDemo.png \
    usr/share/doc/tmdemo/{copyright,changelog.gz} \
    usr/share/man/{,ru/}man1/tmdemo.1.gz; do
    [ -f "$work/root/$file" ] || { echo "missing from the package: $file"; exit 1; }
done
[ -x "$work/root/usr/bin/tmdemo" ]
grep -q '^Icon=org.tmdemo.TMDemo$' "$work/root/usr/share/applications/org.tmdemo.TMDemo.desktop"
grep -q '^Categories=Education;ComputerScience;' "$work/root/usr/share/applications/org.tmdemo.TMDemo.desktop"
desktop-file-validate "$work/root/usr/share/applications/org.tmdemo.TMDemo.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.tmdemo.TMDemo.metainfo.xml"
# The licence in the copyright file is the one the metainfo names.
grep -q '<project_license>MIT</project_license>' "$work/root/usr/share/metainfo/org.tmdemo.TMDemo.metainfo.xml"
grep -q '^License: Expat$' "$work/root/usr/share/doc/tmdemo/copyright"

# lintian prints one line per finding; errors (E:) and warnings (W:) fail.
lintian --pedantic --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
if grep -q '^[EW]: ' "$work/lintian"; then
    echo "lintian reports errors or warnings"
    exit 1
fi

# Still running after 3 s: it started and stays up.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$work/root/usr/bin/tmdemo" || status=$?
[ "$status" -eq 124 ] || { echo "the installed program ended early with status $status"; exit 1; }
echo "installed program ran headless"

# Without dpkg-shlibdeps on the PATH cpack must fail, naming the package,
# rather than make a .deb without its library dependencies.
mkdir "$work/bin"
for tool in dpkg dpkg-deb file strip objcopy objdump readelf gzip; do
    if command -v "$tool" >/dev/null; then ln -s "$(command -v "$tool")" "$work/bin/$tool"; fi
done
status=0
PATH="$work/bin" "$(command -v cpack)" --config "$build/CPackConfig.cmake" -G DEB -B "$work/no-shlibdeps" \
    >"$work/no-shlibdeps.log" 2>&1 || status=$?
if [ "$status" -eq 0 ] || ls "$work"/no-shlibdeps/tmdemo_*.deb >/dev/null 2>&1; then
    echo "cpack made a package without dpkg-shlibdeps"
    cat "$work/no-shlibdeps.log"
    exit 1
fi
grep -q 'dpkg-dev' "$work/no-shlibdeps.log" || { echo "cpack's failure does not name dpkg-dev"; cat "$work/no-shlibdeps.log"; exit 1; }
echo "cpack refuses to package without dpkg-shlibdeps"
