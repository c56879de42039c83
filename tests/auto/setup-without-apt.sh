#!/usr/bin/env bash
# ./run or ./test (the first argument) on a system without apt-get: they name
# the Debian packages to install in one line and go on, building with what
# CMake finds. The repository's own ./run, ./test and scripts/ run on a tiny
# project that stands in for the program, with a PATH that has every command
# of this system but apt-get and dpkg-query. With a third argument
# "fuzzer-fails", the stand-in's fuzzer finds a crash, and ./test must fail.
set -euo pipefail
command="$1" source_dir="$2" fuzzer="${3:-passes}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

project="$work/project"
mkdir -p "$project/scripts"
cp "$source_dir/$command" "$project/"
cp "$source_dir/scripts/setup.sh" "$project/scripts/"
# The stand-in builds the program and the fuzzer as scripts that say they ran
# (and, as the fuzzer, fail when asked to).
fuzzer_status=0
[ "$fuzzer" = fuzzer-fails ] && fuzzer_status=1
cat >"$project/stand-in" <<STAND_IN
#!/bin/sh
echo "stand-in \$(basename "\$0") ran"
case "\$0" in *fuzz_step) exit $fuzzer_status ;; esac
STAND_IN
chmod +x "$project/stand-in"
cat >"$project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(stand_in NONE)
add_custom_target(built ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory src tests/libfuzzer
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/stand-in src/tmdemo
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/stand-in tests/libfuzzer/fuzz_step)
CMAKE

# Every command of this system but apt's.
bin="$work/bin"
mkdir "$bin"
IFS=: read -r -a path_dirs <<<"$PATH"
for dir in "${path_dirs[@]}"; do
    [ -d "$dir" ] || continue
    for file in "$dir"/*; do
        name="${file##*/}"
        case "$name" in apt-get | dpkg-query) continue ;; esac
        if [ -x "$file" ] && [ ! -e "$bin/$name" ]; then ln -s "$file" "$bin/$name"; fi
    done
done

status=0
(cd "$project" && env PATH="$bin" QT_QPA_PLATFORM=offscreen "./$command") >"$work/out" 2>"$work/err" || status=$?
said="$(grep -c '' "$work/err" || true)"
line="$(grep -m1 'apt-get' "$work/err" || true)"
fail() {
    echo "FAIL: ./$command without apt-get: $1"
    echo "--- stdout"; cat "$work/out"; echo "--- stderr"; cat "$work/err"
    exit 1
}
if [ "$fuzzer" = fuzzer-fails ]; then
    [ "$status" -ne 0 ] || fail "it ended with status 0, though its fuzzer found a crash"
    grep -q 'stand-in fuzz_step ran' "$work/out" || fail "it stopped before the fuzzer"
    echo "./test failed (status $status) as its fuzzer did"
    exit 0
fi
[ "$status" -eq 0 ] || fail "it ended with status $status"
[ -n "$line" ] || fail "it named no packages to install"
[ "$(grep -c 'apt-get' "$work/err")" -eq 1 ] || fail "it spoke of the packages in more than one line"
. "$project/scripts/setup.sh"
for package in "${BUILD_PACKAGES[@]}"; do
    [[ " ${line//,/ } " == *" $package "* ]] || fail "its line does not name $package"
done
case "$command" in
run) grep -qx 'stand-in tmdemo ran' "$work/out" || fail "it stopped before starting the program" ;;
test) [ -x "$project/build-fuzz/tests/libfuzzer/fuzz_step" ] && [ -f "$project/build-asan/CMakeCache.txt" ] ||
    fail "it stopped before the sanitizer and fuzzer builds" ;;
esac
echo "./$command without apt-get named the packages in one line ($said lines on stderr) and went on"
