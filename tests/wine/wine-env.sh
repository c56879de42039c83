#!/usr/bin/env bash
# Runs a Windows program under Wine with the environment's QT_ variables, as
# ctest's emulator for the cross-built tests. Wine hands the Unix environment
# to Windows programs but renames QT_ variables (WINE_HOST_QT_...), so that a
# Linux desktop's Qt settings do not reach a Windows Qt; the tests set theirs
# (the platform, the scale) on purpose. Wine passes the program's status on.
# Wine escapes quotes on the way to cmd, so nothing here is quoted: build
# paths and values without spaces.
set -euo pipefail
# Wine gives a program no console window, and without one Qt sends its
# messages and Qt Test its results to the debugger (OutputDebugString), which
# WINEDEBUG=-all silences: a failing check and its line would be lost.
export QT_FORCE_STDERR_LOGGING=1
program="$(winepath -w "$1")"
shift
line=
while IFS='=' read -r name value; do
    line+="set $name=$value&& "
done < <(env | grep -E '^QT_[A-Za-z0-9_]*=' || true)
exec wine cmd /c "$line$program $*"
