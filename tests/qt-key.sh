#!/usr/bin/env bash
# The cache key of scripts/qt.sh TARGET changes with each of its configure
# options and with its toolchain file, so that a Qt built another way is never
# taken from the cache. Each option is left out in turn from a copy of the
# scripts; every key must differ from the others.
set -euo pipefail
target=$1
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
key() { "$work/copy/scripts/qt.sh" "$target" --key 2>"$work/qt.log" || { cat "$work/qt.log" >&2; exit 1; }; }
fresh_copy() {
    rm -rf "$work/copy"
    mkdir -p "$work/copy"
    cp -r "$root/scripts" "$root/cmake" "$work/copy/"
}

fresh_copy
keys="$(key)"
mapfile -t options < <("$work/copy/scripts/qt.sh" "$target" --options 2>/dev/null | sort -u)
[ "${#options[@]}" -gt 0 ] || { echo "FAIL: scripts/qt.sh $target --options printed no options" >&2; exit 1; }
for option in "${options[@]}"; do
    fresh_copy
    # Its first place in the lists of options: CONFIGURE_OPTIONS=( ... ),
    # and CONFIGURE_OPTIONS+=( ... ) in the target's branch of the case.
    TARGET=$target OPTION=$option perl -i -pe '
        $branch = $1 if /^(\w+)\)$/;
        $in = 1 if /^\s*CONFIGURE_OPTIONS=\(/ || ($branch eq $ENV{TARGET} && /^\s*CONFIGURE_OPTIONS\+=\(/);
        $done = 1 if $in && !$done && s/(^|[ (])\Q$ENV{OPTION}\E(?=[ )]|$)/$1/;
        $in = 0 if /\)\s*$/;' "$work/copy/scripts/qt.sh"
    cmp -s "$root/scripts/qt.sh" "$work/copy/scripts/qt.sh" && { echo "FAIL: $option not found in scripts/qt.sh" >&2; exit 1; }
    keys+=$'\n'"$(key)"
done
checked="${#options[@]} options"
if [ "$target" = windows ]; then
    fresh_copy
    echo "# changed" >>"$work/copy/cmake/mingw-w64-x86_64.cmake"
    keys+=$'\n'"$(key)"
    checked+=" and the toolchain file"
fi
duplicates="$(sort <<<"$keys" | uniq -d)"
[ -z "$duplicates" ] || { echo "FAIL: scripts/qt.sh $target gave the same key $duplicates to Qts configured differently" >&2; exit 1; }
echo "the Qt for $target cache key changes with each of its $checked"
