#!/usr/bin/env bash
# The program for the browser on Debian, in one command: Qt for WebAssembly
# from Debian's own source (scripts/qt.sh web, kept in a cache after the first
# time), then the program and its tests built with Debian's emscripten into
# build-web/, and what a school gets:
#   build-web/stage/tmdemo/               the folder for a web server
#   build-web/stage/tmdemo.html           the one file, opened from a USB stick
#   build-web/tmdemo-VERSION-web.zip      the folder, as one zip to upload
# With --test, the check of the Qt cache key (tests/qt-key.sh), then the tests
# in Debian's headless Chromium and Firefox (tests/web/run.sh). Installs the
# Debian packages it needs (as root, or through sudo); meant for Debian 13,
# whose emscripten builds Qt 6.8.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$ROOT/scripts/setup.sh"

cross_options web.sh "$@"

PACKAGES=(cmake ninja-build emscripten python3 qt6-base-dev qt6-base-dev-tools fonts-liberation2)
# The browsers, headless, their clients, and what compares the screenshots;
# the Linux program's reference drawing is built with Debian's Qt.
[ "$test" -eq 1 ] && PACKAGES+=(chromium chromium-driver python3-selenium python3-websocket firefox-esr
    imagemagick g++ libgl-dev)
setup_packages "${PACKAGES[@]}"
[ "$packages_only" -eq 1 ] && exit 0

qt="$(as_user "$ROOT/scripts/qt.sh" web)"
# Qt's toolchain file finds emscripten through the SDK folder scripts/qt.sh
# made beside the built Qt.
export EMSDK
EMSDK="$(dirname "$qt")/emsdk"
build="$ROOT/build-web"
version="$(sed -n 's/^project(tmdemo VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")"

build build-web -G Ninja --toolchain "$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=ON -DCMAKE_CROSSCOMPILING_EMULATOR="$ROOT/tests/web/run-test.py" \
    -DCMAKE_INSTALL_PREFIX="$build/stage"
rm -rf "$build/stage"
as_user cmake --install "$build" >/dev/null

zip="$build/tmdemo-$version-web.zip"
rm -f "$zip"
(cd "$build/stage" && as_user cmake -E tar cf "$zip" --format=zip -- tmdemo)
gz() { gzip -9 -c "$1" | wc -c; }
echo "the page: tmdemo.wasm $(stat -c %s "$build/stage/tmdemo/tmdemo.wasm") bytes ($(gz "$build/stage/tmdemo/tmdemo.wasm") with gzip)," \
    "tmdemo.js $(stat -c %s "$build/stage/tmdemo/tmdemo.js") ($(gz "$build/stage/tmdemo/tmdemo.js"));" \
    "the one file tmdemo.html $(stat -c %s "$build/stage/tmdemo.html") bytes ($(gz "$build/stage/tmdemo.html") with gzip);" \
    "$(basename "$zip") $(stat -c %s "$zip") bytes"

if [ "$test" -eq 1 ]; then
    as_user "$ROOT/tests/qt-key.sh" web
    as_user "$ROOT/tests/web/run.sh" "$build"
fi
