#!/usr/bin/env bash
# The program with the real screen reader, as a blind student meets it: Orca
# on a private X server with a window manager, its own D-Bus session and
# accessibility bus, speech through speech-dispatcher and espeak-ng to ALSA's
# null device. Orca's debug file has a "SPEECH OUTPUT" line for every
# utterance; after each key press or click this checks what Orca said.
#
#   orca.sh PROGRAM
#
# Processes are found and ended only by the PIDs started here: Orca's own
# --replace would end every Orca of the user.
set -euo pipefail
program="$1"

if [ -z "${TMDEMO_ORCA_SESSION:-}" ]; then
    work="$(mktemp -d)"
    trap '[ -n "${TMDEMO_ORCA_KEEP:-}" ] && cp -r "$work" "$TMDEMO_ORCA_KEEP"; rm -rf "$work"' EXIT
    export TMDEMO_ORCA_SESSION="$work"
    status=0
    dbus-run-session -- "$0" "$@" || status=$?
    exit "$status"
fi
work="$TMDEMO_ORCA_SESSION"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" HOME="$work/home"
mkdir -p "$XDG_RUNTIME_DIR/speech-dispatcher" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
Include "/etc/speech-dispatcher/clients/*.conf"
EOF

pids=()
stop_all() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do
        for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    done
}
trap stop_all EXIT

Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp >"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
openbox >/dev/null 2>&1 &
pids+=($!)
speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
    --socket-path "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" --config-dir "$XDG_CONFIG_HOME/speech-dispatcher" \
    >/dev/null 2>&1 &
pids+=($!)
log="$work/orca.debug"
orca --debug-file="$log" >"$work/orca.out" 2>&1 &
pids+=($!)

# Orca writes its debug file in blocks, so the session is played with pauses
# and what Orca said is read once it has ended. Its echo of each key ("tab",
# "space", "return") separates what it said after one press from the next.
step_pause=4
start_program() {
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >>"$work/program.out" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    window="$(xdotool search --sync --name 'Раздел 2.3' | head -1)"
    sleep "$step_pause"
}
stop_program() {
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    sleep 1
}
key() { xdotool key "$1"; sleep "$step_pause"; }
click_step() { xdotool mousemove --window "$window" 187 13 click 1; sleep "$step_pause"; }

sleep 5 # Orca's start
start_program
key Tab
key Tab
key Tab
key space
key space
key Return
stop_program
# flush_until N: Orca writes its debug file in blocks and does not flush it
# when it ends, so keys it logs at length push the last block out, until the
# file holds N lines with the halt (or 15 s have passed).
flush_until() {
    for _ in $(seq 150); do
        [ "$(grep -ac 'SPEECH OUTPUT.*Q0 (Остановка)' "$log")" -ge "$1" ] && return 0
        xdotool key shift
        sleep 0.1
    done
    return 1
}
mouse_session() {
    start_program
    click_step
    click_step
    stop_program
}
mouse_session
# Orca 43 now and then passes over the second click's line (seen in about
# one run in four, never by keyboard): the mouse session is played once more
# before the transcript is judged, and the run says so.
if ! flush_until 2; then
    echo "note: Orca did not say the halt after the second click; the mouse session is played again"
    mouse_session
    flush_until 2 || true
fi
stop_all
pids=()

mapfile -t said < <(grep -a 'SPEECH OUTPUT' "$log" | sed "s/.*SPEECH OUTPUT: '//; s/'[ {].*$//; s/[. ]*$//")
echo "Orca said:"
printf '    %s\n' "${said[@]}"

# expect TEXT [UNTIL]: TEXT is said from the current place on, before the
# next line that holds UNTIL; the place moves past it.
at=0
status=0
expect() {
    local i
    for ((i = at; i < ${#said[@]}; i++)); do
        if [ -n "${2:-}" ] && [ "$i" -gt "$at" ] && [[ "${said[i]}" == *"$2"* ]]; then
            break
        fi
        if [[ "${said[i]}" == *"$1"* ]]; then
            at=$((i + 1))
            echo "ok: \"$1\""
            return 0
        fi
    done
    echo "FAIL: \"$1\" not said where expected (from line $((at + 1)))"
    status=1
}
# nothing_until TEXT UNTIL: no line holding TEXT before the next UNTIL.
nothing_until() {
    local i
    for ((i = at; i < ${#said[@]}; i++)); do
        [[ "${said[i]}" == *"$2"* ]] && { echo "ok: nothing new until \"$2\""; return 0; }
        if [[ "${said[i]}" == *"$1"* ]]; then
            echo "FAIL: \"${said[i]}\" said after a step that changed nothing"
            status=1
            return 0
        fi
    done
}

q2='Текущее состояние: Q2. Выполнена команда q1 1 -> 1 L q2'
q0='Текущее состояние: Q0 (Остановка). Выполнена команда q2 0 -> 1 H q0'
frame='Раздел 2.3. Пример 2. Начальная конфигурация'

echo "At start, by keyboard:"
expect "$frame"
expect 'Программа МТ (в виде набора команд)' tab
expect tab && expect 'Старт' tab
expect tab && expect 'Стоп' tab
expect tab && expect 'Пошагово' space
expect space && expect "$q2" space
expect space && expect "$q0" return
expect return && nothing_until 'Текущее состояние' "$frame"
echo "By mouse:"
expect "$frame"
expect "$q2"
expect "$q0"

[ "$status" -eq 0 ] && echo "Orca spoke every step"
exit "$status"
