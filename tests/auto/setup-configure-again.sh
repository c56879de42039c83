#!/usr/bin/env bash
# The set-up scripts' build step on a build tree whose configure failed (an
# interrupted run, a wrong compiler): the next run configures it again and
# builds, instead of failing until the user deletes the tree. And on a tree
# configured with other options (another Qt in the cache): the next run
# configures it with the new ones. A tiny project
# stands in for the program, so that this takes a second.
set -euo pipefail
scripts="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/project"
cat >"$work/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(stand_in NONE)
if(DEFINED ENV{TMDEMO_BREAK_CONFIGURE})
    message(FATAL_ERROR "configure broken on purpose")
endif()
file(WRITE "${CMAKE_BINARY_DIR}/configured-with" "${WHICH}")
add_custom_target(built ALL COMMAND ${CMAKE_COMMAND} -E touch built)
CMAKE

source "$scripts/setup.sh"
set +e
ROOT="$work/project"

# next_run_builds WHAT: the next run of build configures again and builds.
next_run_builds() {
    ( build tree ) >"$work/next.log" 2>&1
    local status=$?
    if [ "$status" -ne 0 ] || [ ! -e "$work/project/tree/built" ]; then
        echo "FAIL: after $1, the next run did not build (status $status):"
        cat "$work/next.log"
        exit 1
    fi
    echo "after $1, the next run configures again and builds"
    rm -rf "$work/project/tree"
}

# A configure that fails in a run of the scripts.
( TMDEMO_BREAK_CONFIGURE=1 build tree ) >"$work/first.log" 2>&1
[ $? -ne 0 ] || { echo "FAIL: the broken configure passed"; exit 1; }
next_run_builds "a failed configure"

# A configure cut short before the scripts could clean up after it: a cache
# is left without a build system.
TMDEMO_BREAK_CONFIGURE=1 cmake -S "$work/project" -B "$work/project/tree" >/dev/null 2>&1
[ -f "$work/project/tree/CMakeCache.txt" ] && [ ! -f "$work/project/tree/Makefile" ] ||
    { echo "FAIL: could not leave a cache without a build system"; exit 1; }
next_run_builds "an interrupted configure"

# A tree built with one option, then asked for another.
( build tree -DWHICH=old-qt && build tree -DWHICH=new-qt ) >"$work/options.log" 2>&1 ||
    { echo "FAIL: building with other options failed:"; cat "$work/options.log"; exit 1; }
configured="$(cat "$work/project/tree/configured-with")"
[ "$configured" = new-qt ] ||
    { echo "FAIL: a tree configured with -DWHICH=old-qt still builds with it ($configured) when asked for -DWHICH=new-qt"; exit 1; }
echo "a tree asked for other options is configured with them"
