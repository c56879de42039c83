#!/usr/bin/env bash
# The Windows program on Debian, in one command: Qt for Windows from Debian's
# own source (scripts/qt.sh windows, kept in a cache after the first time),
# then tmdemo.exe and its tests cross-built with MinGW-w64 into
# build-windows/, and what a school gets:
#   build-windows/tmdemo-VERSION-portable.zip  tmdemo.exe with its licences
#   build-windows/tmdemo-VERSION-x64.msi       the installer for deployment
# With --test, the check of the Qt cache key (tests/qt-key.sh), then the tests
# under Wine on an X server of their own (tests/wine/run.sh). Installs the
# Debian packages it needs (as root, or through sudo); meant for Debian 13,
# whose Qt 6.8 is the one to ship.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$ROOT/scripts/setup.sh"

cross_options windows.sh "$@"

PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools fonts-liberation2 wixl msitools)
# Wine only recommends its fonts and the X extensions it draws and reads
# input with.
[ "$test" -eq 1 ] && PACKAGES+=(wine wine64 fonts-wine libxrender1 libxrandr2 libxi6 libxcursor1 libxcomposite1
    libxfixes3 libxinerama1 xvfb xauth openbox xdotool imagemagick python3-pefile)
setup_packages "${PACKAGES[@]}"
[ "$packages_only" -eq 1 ] && exit 0

qt="$(as_user "$ROOT/scripts/qt.sh" windows)"
build="$ROOT/build-windows"
version="$(sed -n 's/^project(tmdemo VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")"

# Qt's own toolchain file finds the static Qt and chains to ours for the
# compilers; the tests run under Wine.
build build-windows -G Ninja --toolchain "$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DCMAKE_CROSSCOMPILING_EMULATOR="$ROOT/tests/wine/wine-env.sh" \
    -DCMAKE_INSTALL_PREFIX="$build/stage"
rm -rf "$build/stage"
as_user cmake --install "$build" >/dev/null
as_user x86_64-w64-mingw32-strip "$build/stage/tmdemo.exe"

# The portable folder as one zip, and the MSI with every licence file as a
# component of its own.
portable="$build/tmdemo-$version-portable.zip"
rm -f "$portable"
(cd "$build/stage" && as_user cmake -E tar cf "$portable" --format=zip -- tmdemo.exe README-windows.txt licenses)
(cd "$build/stage" && find licenses -type f | LC_ALL=C sort |
    as_user wixl-heat --prefix "" --var var.Stage --directory-ref INSTALLDIR --component-group Licenses --win64 \
        >"$build/licenses.wxs")
msi="$build/tmdemo-$version-x64.msi"
as_user wixl --arch x64 -D Win64=yes -D Stage="$build/stage" -D Source="$ROOT/data/windows" -o "$msi" \
    "$build/data/windows/tmdemo.wxs" "$build/licenses.wxs"
# The names a school sees, the Start-menu shortcut and the entry under
# installed apps, in Russian: wixl writes only ASCII into the tables, so they
# are set afterwards, in the Cyrillic code page (1251) the database then
# declares. The shortcut's file name has its 8.3 form first.
printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$build/_ForceCodepage.idt"
name="Машина Тьюринга"
description="Машина Тьюринга на одном примере, шаг за шагом"
newer_installed="Уже установлена более новая версия программы «$name»."
as_user msibuild "$msi" -i "$build/_ForceCodepage.idt" \
    -q "UPDATE Property SET Value = '$name' WHERE Property = 'ProductName'" \
    -q "UPDATE Property SET Value = '$description' WHERE Property = 'ARPCOMMENTS'" \
    -q "UPDATE Shortcut SET Name = 'tmdemo|$name', Description = '$description' WHERE Shortcut = 'tmdemo'" \
    -q "UPDATE LaunchCondition SET Description = '$newer_installed' WHERE Condition = 'NOT WIX_DOWNGRADE_DETECTED'"
echo "tmdemo.exe: $(stat -c %s "$build/stage/tmdemo.exe") bytes; $(basename "$portable"): $(stat -c %s "$portable") bytes; $(basename "$msi"): $(stat -c %s "$msi") bytes"

if [ "$test" -eq 1 ]; then
    as_user "$ROOT/tests/qt-key.sh" windows
    as_user "$ROOT/tests/wine/run.sh" "$build" "$msi"
fi
