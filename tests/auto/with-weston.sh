#!/usr/bin/env bash
# Runs a test as a native Wayland client: a headless weston of its own, in a
# private runtime folder, with no X server in sight (DISPLAY unset).
set -euo pipefail
runtime="$(mktemp -d)"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
weston=
trap '[ -n "$weston" ] && kill "$weston" 2>/dev/null; wait 2>/dev/null; rm -rf "$runtime"' EXIT
# Weston 10 (Debian 12) names its back end by file, weston 14 (Debian 13) by name.
for backend in headless headless-backend.so; do
    weston --backend="$backend" --socket=tmdemo-test --idle-time=0 >"$runtime/weston.log" 2>&1 &
    weston=$!
    for _ in $(seq 100); do
        [ -S "$runtime/tmdemo-test" ] && break
        kill -0 "$weston" 2>/dev/null || break
        sleep 0.1
    done
    [ -S "$runtime/tmdemo-test" ] && break
    kill "$weston" 2>/dev/null || true
    wait "$weston" 2>/dev/null || true
    weston=
done
if [ -z "$weston" ]; then
    echo "weston did not start:"
    cat "$runtime/weston.log"
    exit 1
fi
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=tmdemo-test "$@"
