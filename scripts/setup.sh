# Sourced by ./run, ./test and ./bench: installs the Debian packages that are
# missing (only those, and says which), then configures and builds. Under sudo,
# everything after the package install runs as the user who called it.
#
#   setup_packages PACKAGE...   install what is missing, as root or via sudo
#   as_user COMMAND...          run a command as the user behind sudo, if any
#   build DIR CMAKE-OPTION...   configure DIR when needed, then build it
#   cross_options SCRIPT ARG... the options of scripts/windows.sh and web.sh
#   start_xvfb                  start a private Xvfb and export its DISPLAY

set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# What building and running the program needs.
BUILD_PACKAGES=(cmake g++ make qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation2 fontconfig)

setup_packages() {
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        echo "No apt-get here: make sure these Debian packages (or your system's own) are installed: $*" >&2
        return 0
    fi
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing Debian packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Under sudo, build and run as the user who called it, so that the build trees
# stay theirs and the program reaches their display.
AS_USER=()
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    AS_USER=(sudo -u "$SUDO_USER"
        --preserve-env=DISPLAY,WAYLAND_DISPLAY,XAUTHORITY,XDG_RUNTIME_DIR,QT_QPA_PLATFORM,ASAN_OPTIONS,UBSAN_OPTIONS,LSAN_OPTIONS,DBUS_SESSION_BUS_ADDRESS,TMDEMO_PACKAGE_DEB)
fi
as_user() {
    "${AS_USER[@]}" "$@"
}

# A build tree whose configure did not finish (an interrupted run, a wrong
# compiler) has a cache but no build system: it is configured again from
# scratch, so that one failed run never poisons the next. So is a tree
# configured with other options (another Qt built into the cache, another
# build type), which would otherwise go on building with the old ones.
build() {
    local dir="$ROOT/$1"
    shift
    local options="$dir/.configure-options"
    if [ ! -f "$dir/CMakeCache.txt" ] || { [ ! -f "$dir/Makefile" ] && [ ! -f "$dir/build.ninja" ]; } ||
        [ "$(cat "$options" 2>/dev/null)" != "$*" ]; then
        rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles" "$options"
        if ! as_user cmake -S "$ROOT" -B "$dir" "$@" >/dev/null; then
            rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
            echo "Configuring $dir failed (above); the next run configures it again." >&2
            return 1
        fi
        printf '%s' "$*" | as_user tee "$options" >/dev/null
    fi
    as_user cmake --build "$dir" --parallel "$(nproc)"
}

# cross_options SCRIPT ARGUMENT...: for the scripts that build the program for
# another system, test=1 with --test (then run its tests too) and
# packages_only=1 with --packages-only (install what the build and --test
# need, and stop).
cross_options() {
    local script=$1 argument
    shift
    test=0 packages_only=0
    for argument in "$@"; do
        case "$argument" in
        --test) test=1 ;;
        --packages-only) packages_only=1 ;;
        *) echo "usage: scripts/$script [--test] [--packages-only]" >&2; exit 2 ;;
        esac
    done
}

# A private Xvfb for the tests and the benchmark, as the calling user. Its
# display number comes through a pipe-fed file of this run only, never from a
# file an earlier run left behind.
XVFB_PID=
start_xvfb() {
    local display_file
    display_file="$(mktemp)"
    # A plain command, not a function, so that $! is the server (or the sudo
    # that relays signals to it) and stop_xvfb ends it.
    "${AS_USER[@]}" Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp -noreset >"$display_file" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    local display
    display="$(head -n1 "$display_file")"
    rm -f "$display_file"
    if [ -z "$display" ] || ! kill -0 "$XVFB_PID" 2>/dev/null; then
        echo "Xvfb did not start." >&2
        return 1
    fi
    export DISPLAY=":$display"
}
stop_xvfb() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
}
