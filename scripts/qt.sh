#!/usr/bin/env bash
# Builds Qt for another system from Debian's own qt6-base source package of
# the release this runs on, with the host's Qt tools of the same version, and
# prints the folder it is installed in. Static, so that the program links into
# one file that needs nothing beside it.
#
#   scripts/qt.sh windows   64-bit Windows (x86_64-w64-mingw32), with the
#                           MinGW-w64 cross compilers
#   scripts/qt.sh web       the browser (WebAssembly), with Debian's emscripten
#
# With --key after the target it prints the cache key and builds nothing; with
# --options, the configure options the key is made of (tests/qt-key.sh).
#
# The built Qt is kept in a cache folder outside the clone, one folder per
# target and key (the source version, the compiler's version, the configure
# options and the toolchain), and built again only when the key changes:
#
#   TMDEMO_CACHE   the cache root (default: ${XDG_CACHE_HOME:-~/.cache}/tmdemo)
#
# Installs the Debian packages it needs (as root, or through sudo) and adds
# deb-src lines beside the deb lines when apt has none.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$ROOT/scripts/setup.sh"

target="${1:-}" mode="${2:-}"
cache_root="${TMDEMO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tmdemo}"
PACKAGES=(dpkg-dev cmake ninja-build perl python3 qt6-base-dev qt6-base-dev-tools)
# Only what the program and its tests need: Core, Gui, Widgets, Test and the
# system's platform plug-in.
CONFIGURE_OPTIONS=(
    -release -static -unity-build
    -nomake examples -nomake tests
    -no-dbus -no-feature-vulkan
    -no-feature-sql -no-feature-network -no-feature-printsupport
    -no-feature-concurrent -no-feature-xml
)
case "$target" in
windows)
    name="Qt for Windows" cpu_minutes=47
    TOOLCHAIN="$ROOT/cmake/mingw-w64-x86_64.cmake"
    PACKAGES+=(g++-mingw-w64-x86-64-posix)
    # The Windows style; no OpenGL (the windows are drawn by the raster
    # engine). Tablet events need the Wintab headers, which Debian's source
    # does not carry.
    CONFIGURE_OPTIONS+=(-static-runtime -no-opengl -no-feature-tabletevent)
    PLATFORM_OPTIONS=(-xplatform win32-g++)
    compiler() { echo "mingw-w64 g++ $(x86_64-w64-mingw32-g++-posix -dumpfullversion)"; }
    ;;
web)
    name="Qt for WebAssembly" cpu_minutes=15
    TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    PACKAGES+=(emscripten)
    # Single-threaded, so that the page needs no cross-origin isolation and
    # opens from a file too. OpenGL stays on: Qt 6.8's WebAssembly platform
    # cannot be built without it (the windows are still drawn on a 2D canvas).
    # Optimised for size: every byte is fetched by each pupil's browser.
    CONFIGURE_OPTIONS+=(-optimize-size -no-feature-thread)
    PLATFORM_OPTIONS=(-xplatform wasm-emscripten)
    compiler() { echo "emscripten $(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')"; }
    # Qt looks for emscripten in an SDK folder (EMSDK) whose .emscripten
    # names where emscripten is inside it; Debian's emscripten is no such
    # folder, so a small one of ours points at it.
    export EMSDK="$cache_root/qt-web/emsdk"
    mkdir -p "$EMSDK/upstream"
    ln -sfn /usr/share/emscripten "$EMSDK/upstream/emscripten"
    echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$EMSDK/.emscripten"
    ;;
*)
    echo "usage: scripts/qt.sh windows|web" >&2
    exit 2
    ;;
esac

setup_packages "${PACKAGES[@]}" >&2
if [ "$target" = web ] &&
    dpkg --compare-versions "$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || echo 0)" lt 3.1.50; then
    echo "Qt 6.8 for the browser needs emscripten 3.1.50 or later, as Debian 13 has; this system has" \
        "$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || echo none)" >&2
    exit 1
fi

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

# The source package's version, as apt knows it; deb-src lines beside the deb
# lines when there are none yet.
source_version() {
    { apt-cache showsrc qt6-base 2>/dev/null || true; } | sed -n 's/^Version: //p' | sort -V | tail -n1
}
version="$(source_version)"
if [ -z "$version" ]; then
    echo "Adding deb-src lines beside the deb lines, for apt-get source qt6-base" >&2
    list=/etc/apt/sources.list.d/tmdemo-deb-src.list
    {
        grep -hE '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | sed 's/^deb /deb-src /' || true
    } | "${sudo[@]}" tee "$list" >/dev/null
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        sed -E 's/^Types:.*/Types: deb-src/' "$file" | "${sudo[@]}" tee "${file%.sources}-tmdemo-src.sources" >/dev/null
    done
    "${sudo[@]}" apt-get update -qq
    version="$(source_version)"
    [ -n "$version" ] || { echo "apt knows no source package qt6-base: add deb-src lines for your release" >&2; exit 1; }
fi

host_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
if [ "${host_version%%-*}" != "${version%%-*}" ]; then
    echo "The host's Qt ($host_version) and the source ($version) differ: Qt needs host tools of its own version" >&2
    exit 1
fi

# The key holds the whole configure line but the prefix (which the key names),
# so that no change to it can reuse a Qt built another way.
configure_line=("${PLATFORM_OPTIONS[@]}" -qt-host-path /usr "${CONFIGURE_OPTIONS[@]}" --
    -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN"
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake")
key_text="qt6-base $version; $(compiler); ${configure_line[*]}; $(cat "$TOOLCHAIN")"
key="qt6-base-${version%%-*}-$(printf '%s' "$key_text" | sha256sum | cut -c1-12)"
case "$mode" in
--key) echo "$key"; exit 0 ;;
--options) printf '%s\n' "${CONFIGURE_OPTIONS[@]}"; exit 0 ;;
esac
cache="$cache_root/qt-$target"
prefix="$cache/$key"

# Which source the licences' corresponding source is, for the program's notes.
name_source() {
    printf 'Debian source package qt6-base, version %s (Debian %s), unmodified\n' "$version" \
        "$(. /etc/os-release && echo "${VERSION_CODENAME:-$VERSION_ID}")" >"$prefix/licenses/SOURCE"
}

if [ -f "$prefix/.complete" ]; then
    [ -f "$prefix/licenses/SOURCE" ] || name_source
    echo "$name: from the cache, $prefix" >&2
    echo "$prefix"
    exit 0
fi

echo "$name: building $key (about $cpu_minutes CPU-minutes)" >&2
mkdir -p "$cache"
work="$(mktemp -d "$cache/build.XXXXXX")"
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get source --only-source -qq "qt6-base=$version" >source.log 2>&1) ||
    { cat "$work/source.log" >&2; exit 1; }
src="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')"
rm -rf "$prefix"
mkdir -p "$work/build"
start=$SECONDS
(
    cd "$work/build"
    printf '%s\n' "$key_text" >"$work/key"
    "$src/configure" -prefix "$prefix" "${configure_line[@]}" >"$work/configure.log" 2>&1 || { tail -80 "$work/configure.log" >&2; exit 1; }
    cmake --build . --parallel "$(nproc)" >"$work/build.log" 2>&1 || { grep -B5 -A20 -m3 'error' "$work/build.log" | tail -80 >&2; exit 1; }
    cmake --install . >"$work/install.log" 2>&1 || { tail -40 "$work/install.log" >&2; exit 1; }
)
# The licences of Qt and of the third-party code built into it, for the
# program that links it statically to ship.
mkdir -p "$prefix/licenses"
cp -r "$src/LICENSES/." "$prefix/licenses/"
cp "$src/debian/copyright" "$prefix/licenses/debian-copyright"
find "$src/src/3rdparty" -name 'qt_attribution.json' | while read -r attribution; do
    dir="$(dirname "${attribution#"$src/src/3rdparty/"}")"
    mkdir -p "$prefix/licenses/3rdparty/$dir"
    cp "$attribution" "$(dirname "$attribution")"/LICENSE* "$prefix/licenses/3rdparty/$dir/" 2>/dev/null || true
done
name_source
printf '%s\n' "$key_text" >"$prefix/.key"
echo "built in $((SECONDS - start)) s" >"$prefix/.complete"
echo "$name: built in $((SECONDS - start)) s, $(du -sh "$prefix" | cut -f1) in $prefix" >&2
echo "$prefix"
