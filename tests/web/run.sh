#!/usr/bin/env bash
# The program for the browser, tested in Debian's browsers:
#   1. the Qt Test programs that show no window, run in headless Chromium by
#      ctest (run-test.py is their emulator): a failing test fails the run;
#   2. the page in headless Chromium (page_test.py), beside the frame as the
#      Linux program draws it (web_reference, built here with Debian's Qt);
#   3. the page in headless Firefox, a second engine (firefox_test.py).
# Screenshots are kept in BUILD/artefacts/.
# Usage: run.sh BUILD-DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "$1" && pwd)"
artefacts="$build/artefacts"
reference="$build/reference"
mkdir -p "$artefacts" "$reference/out"

echo "== the tests that show no window, in headless Chromium"
ctest --test-dir "$build" --output-on-failure

echo "== the Linux program's drawing of the frame, for comparison"
(
    unset EMSDK
    if [ ! -f "$reference/build.ninja" ]; then
        cmake -S "$root" -B "$reference" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >"$reference.log" 2>&1 ||
            { cat "$reference.log"; exit 1; }
    fi
    cmake --build "$reference" --target web_reference >"$reference.log" 2>&1 || { cat "$reference.log"; exit 1; }
    QT_QPA_PLATFORM=offscreen "$reference/tests/web/web_reference" "$reference/out"
)

echo "== the page in headless Chromium"
python3 "$here/page_test.py" "$build/stage" "$reference/out" "$artefacts"

echo "== the page in headless Firefox"
python3 "$here/firefox_test.py" "$build/stage" "$reference/out" "$artefacts"
