#!/usr/bin/env bash
# The Windows program and its installer under Wine, on an X server and a
# Wine prefix of their own (both removed at the end):
#   0. the program and the MSI as Windows reads them (resources.py): the
#      version information, the manifest and the MSI's properties;
#   1. a failing test fails the run and says which check failed where; then
#      the offscreen tests, cross-built, under Wine;
#   2. the program itself on Wine's own Windows platform: where its windowing
#      system cannot open it says so in a box of its own; it starts, a UI
#      Automation client (as Windows' screen readers use) reads the names of
#      the four buttons, the tape and the state caption, «Пошагово» clicked
#      twice reaches the halt, and screenshots are kept in BUILD/artefacts/;
#   3. the MSI installs silently, replacing an older version, with the
#      files of the portable zip, the program
#      starts from its Start-menu shortcut, the older version is then
#      refused with a Russian message, and uninstalling removes every file it
#      installed.
# Usage: run.sh BUILD-DIR MSI
set -euo pipefail
build="$(cd "$1" && pwd)" msi="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
work="$(mktemp -d)"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
artefacts="$build/artefacts"
mkdir -p "$artefacts"

here="$(cd "$(dirname "$0")" && pwd)"
pids=()
finish() {
    wineserver -k 2>/dev/null || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# 0. As Windows reads them.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
python3 "$here/resources.py" "$build/stage/tmdemo.exe" "$msi" "$version" >"$work/resources.log" 2>&1 ||
    { cat "$work/resources.log"; fail "the program or the MSI as Windows reads them"; }
echo "the version information, the manifest and the MSI's properties read as Windows reads them" \
    "($(grep -c '^ok' "$work/resources.log") checks)"

Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp -noreset >"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
start=$SECONDS
wineboot --init >/dev/null 2>&1
wineserver --wait
echo "Wine $(wine --version | sed 's/^wine-//'): prefix made in $((SECONDS - start)) s"

# 1. A failing test must fail the run, and say which check failed where, as
# ctest runs it.
status=0
timeout 120 "$here/wine-env.sh" "$build/tst_fails_on_purpose.exe" >"$work/fails.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "a failing test under Wine ended with status 0"
grep -q "^FAIL!  : tst_fails_on_purpose::failsOnPurpose() Compared values are not the same" "$work/fails.log" &&
    grep -q "tst_fails_on_purpose.cpp(10) : failure location" "$work/fails.log" ||
    { cat "$work/fails.log"; fail "a failing test under Wine does not say which check failed where"; }
echo "a failing test under Wine ends with status $status and says which check failed where"
(cd "$build" && ctest -L offscreen --output-on-failure --timeout 600) >"$work/ctest.log" 2>&1 ||
    { cat "$work/ctest.log"; fail "the offscreen tests under Wine"; }
grep -E "tests passed" "$work/ctest.log" | sed 's/^/offscreen tests under Wine: /'

# 2. The program on Wine's Windows platform.
program_window() { # the top-level window of the program, by its title
    local window=
    for _ in $(seq 300); do
        window="$(xdotool search --onlyvisible --name "^Раздел 2.3. Пример 2" 2>/dev/null | head -n1)" && [ -n "$window" ] && break
        sleep 0.1
    done
    echo "$window"
}
# A windowing system that cannot open is said in the program's own box, titled
# with the program's title, «Tmdemo» (xdotool's search ignores case: Qt's own
# box, which the program must not show, is titled «tmdemo»).
QT_QPA_PLATFORM=no-such-platform "$here/wine-env.sh" "$build/stage/tmdemo.exe" >"$work/no-platform.log" 2>&1 &
box=
for _ in $(seq 300); do
    for window in $(xdotool search --onlyvisible --name '^tmdemo$' 2>/dev/null); do
        title="$(xdotool getwindowname "$window" 2>/dev/null)"
        [ "$title" = Tmdemo ] && box=$window
        [ "$title" = tmdemo ] && { import -window root "$artefacts/wine-no-platform.png"; fail "Qt's own box showed: no platform plug-in could be initialized"; }
    done
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || { cat "$work/no-platform.log"; fail "a windowing system that cannot open ended the program without a box"; }
import -window root "$artefacts/wine-no-platform.png"
grep -q -F 'tmdemo: cannot open Windows'"'"' windowing system through Qt'"'"'s platform plug-in "no-such-platform".' "$work/no-platform.log" ||
    { cat "$work/no-platform.log"; fail "the program did not say why in one line on its standard error"; }
echo "a windowing system that cannot open is said in the program's box and in one line"
wineserver -k 2>/dev/null || true
wineserver --wait 2>/dev/null || true
wine "$build/stage/tmdemo.exe" >"$work/program.log" 2>&1 &
program=$!
window="$(program_window)"
[ -n "$window" ] || { cat "$work/program.log"; fail "the program's window did not appear"; }
echo "the program's window is on the screen"
wine "$build/uia_names.exe" >"$work/names" 2>"$work/names.err" || { cat "$work/names.err"; fail "the UI Automation client"; }
for name in "Старт" "Стоп" "Пошагово" "Программа МТ (в виде таблицы)" "Лента" "Текущее состояние: Q1"; do
    grep -q -F "	$name" "$work/names" || { cat "$work/names"; fail "UI Automation does not name \"$name\""; }
done
# The tape is a table (UIA_TableControlTypeId), not its window, a pane of
# the same name.
tr -d '\r' <"$work/names" | grep -q -x -F "50036	Лента" || { cat "$work/names"; fail "UI Automation finds no table named «Лента»"; }
echo "UI Automation names the four buttons, the tape and the state caption ($(wc -l <"$work/names") elements)"
import -window root "$artefacts/wine-start.png"
# «Пошагово» sits 147 to 227 pixels from the left of the tool bar, 2 to 24
# down; the window's client area begins where X puts the window.
for _ in 1 2; do
    xdotool mousemove --window "$window" 187 13 click 1
    sleep 0.5
done
for _ in $(seq 100); do
    wine "$build/uia_names.exe" >"$work/names" 2>/dev/null || true
    grep -q "Q0 (Остановка)" "$work/names" && break
    sleep 0.2
done
grep -q "Q0 (Остановка)" "$work/names" || { cat "$work/names"; fail "two clicks on «Пошагово» did not reach the halt"; }
import -window root "$artefacts/wine-halt.png"
echo "«Пошагово» clicked twice: the state caption reads the halt; screenshots in $artefacts"
kill "$program" 2>/dev/null || true
wineserver -k 2>/dev/null || true
wineserver --wait 2>/dev/null || true

# 3. The MSI: silent install over an older version, the shortcut, an older
# version refused, silent uninstall. The older version is this MSI as 0.9.0,
# with a product and package code of its own and its version in the upgrade
# rules, as a real older release has.
installed="$WINEPREFIX/drive_c/Program Files/tmdemo"
older="$work/tmdemo-0.9.0-x64.msi" older_code="{7BE2CDAC-5071-43CE-B05D-23675188F81E}"
cp "$msi" "$older"
msibuild "$older" -s "Turing Machine Demo" "The tmdemo developers" "x64;1033" "{0E5D5B2C-9C64-4A8B-8B0E-5D1F3A6C2E90}"
# The upgrade rules' versions are keys, which msibuild cannot update: the rows
# are made again (the one for each property deleted by itself, as msitools
# 0.106 deletes only one row of a DELETE without WHERE).
upgrade_code="$(msiinfo export "$msi" Upgrade | awk -F'\t' 'NR > 3 { print $1; exit }')"
msibuild "$older" -q "UPDATE Property SET Value = '0.9.0' WHERE Property = 'ProductVersion'" \
    -q "UPDATE Property SET Value = '$older_code' WHERE Property = 'ProductCode'" \
    -q "DELETE FROM Upgrade WHERE ActionProperty = 'WIX_UPGRADE_DETECTED'" \
    -q "DELETE FROM Upgrade WHERE ActionProperty = 'WIX_DOWNGRADE_DETECTED'" \
    -q "INSERT INTO Upgrade (UpgradeCode, VersionMax, Attributes, ActionProperty) VALUES ('$upgrade_code', '0.9.0', 1, 'WIX_UPGRADE_DETECTED')" \
    -q "INSERT INTO Upgrade (UpgradeCode, VersionMin, Attributes, ActionProperty) VALUES ('$upgrade_code', '0.9.0', 2, 'WIX_DOWNGRADE_DETECTED')"
# older_installed: whether the older version is among the installed apps.
older_installed() { grep -qiF "Uninstall\\\\$older_code]" "$WINEPREFIX/system.reg"; }
wine msiexec /i "$(winepath -w "$older")" /qn >"$work/msiexec-older.log" 2>&1 ||
    { cat "$work/msiexec-older.log"; fail "msiexec /i /qn of the older version"; }
wineserver --wait
older_installed || fail "the older version is not among the installed apps"
wine msiexec /i "$(winepath -w "$msi")" /qn >"$work/msiexec.log" 2>&1 || { cat "$work/msiexec.log"; fail "msiexec /i /qn"; }
wineserver --wait
! older_installed || fail "installing this version left the older one installed"
[ -f "$installed/tmdemo.exe" ] || fail "the MSI did not install tmdemo.exe into Program Files"
# Windows puts a per-machine install's shortcut in the common Start menu;
# Wine 10 resolves the Start-menu folder for the installing user.
shortcut="$(find "$WINEPREFIX/drive_c/ProgramData" "$WINEPREFIX/drive_c/users" -path '*/Start Menu/Programs/Машина Тьюринга.lnk' | head -n1)"
[ -n "$shortcut" ] || fail "the MSI made no Start-menu shortcut «Машина Тьюринга»"
# The entry under installed apps, as Wine's registry file writes it: each
# character beyond ASCII as \x and its code.
registry_text() {
    local text=$1 i code out=
    for ((i = 0; i < ${#text}; i++)); do
        code=$(printf '%d' "'${text:i:1}")
        if [ "$code" -lt 128 ]; then out+=${text:i:1}; else out+=$(printf '\\x%x' "$code"); fi
    done
    echo "$out"
}
# Exactly one entry under installed apps (an Uninstall key) of that name:
# the older version's is gone.
entries="$(display_name="\"DisplayName\"=\"$(registry_text "Машина Тьюринга")\"" awk '
    /^\[/ { key = $0 }
    $0 == ENVIRON["display_name"] && index(key, "\\\\Uninstall\\\\") { n++ }
    END { print n + 0 }' "$WINEPREFIX/system.reg")"
[ "$entries" -eq 1 ] || fail "$entries entries «Машина Тьюринга» under installed apps, not one"
# The same files as the portable zip, the licences among them.
zip_files="$(python3 -c 'import sys, zipfile; print("\n".join(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if not n.endswith("/")))' \
    "$build"/tmdemo-*-portable.zip | LC_ALL=C sort)"
installed_files="$(cd "$installed" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
[ "$installed_files" = "$zip_files" ] ||
    { diff <(echo "$zip_files") <(echo "$installed_files") || true; fail "the MSI installs other files than the portable zip carries"; }
echo "the MSI installed $(find "$installed" -type f | wc -l) files in Program Files and the shortcut ${shortcut#"$WINEPREFIX/drive_c/"}," \
    "replacing version 0.9.0"
wine start /unix "$shortcut" >/dev/null 2>&1 &
window="$(program_window)"
[ -n "$window" ] || fail "the program did not start from its Start-menu shortcut"
echo "the program starts from its Start-menu shortcut"
wineserver -k 2>/dev/null || true
wineserver --wait 2>/dev/null || true
# An older version over this one is refused, saying why in Russian.
status=0
wine msiexec /i "$(winepath -w "$older")" /qn >"$work/msiexec-downgrade.log" 2>&1 || status=$?
wineserver --wait
[ "$status" -ne 0 ] || fail "the older version installed over this one"
if older_installed; then fail "the older version installed over this one"; fi
refusal="$(msiinfo export "$msi" LaunchCondition | tr -d '\r' | sed -n 's/^NOT WIX_DOWNGRADE_DETECTED\t//p')"
[ "$refusal" = "Уже установлена более новая версия программы «Машина Тьюринга»." ] ||
    fail "the refusal of an older version reads: $refusal"
echo "an older version is refused (status $status): $refusal"
wine msiexec /x "$(winepath -w "$msi")" /qn >"$work/msiexec-x.log" 2>&1 || { cat "$work/msiexec-x.log"; fail "msiexec /x /qn"; }
wineserver --wait
[ ! -e "$installed" ] || { find "$installed"; fail "files left in Program Files after uninstalling"; }
[ ! -e "$shortcut" ] || fail "the shortcut is left after uninstalling"
echo "uninstalled: nothing left in Program Files, no shortcut"
