#!/usr/bin/env bash
# The program with the real screen reader, as a blind student meets it: Orca
# on a private X server with a window manager, its own D-Bus session and
# accessibility bus, speech through speech-dispatcher and espeak-ng to ALSA's
# null device. Orca's debug file has a "SPEECH OUTPUT" line for every
# utterance; each key press or click waits until Orca has said what it should.
#
#   orca.sh PROGRAM
#
# Orca refuses to start while another Orca of the same user runs, and finds
# one by its name among the processes it can see. The test therefore runs in
# a PID namespace of its own, with its own /proc, beside the user's screen
# reader and beside other runs of itself; where no such namespace can be made,
# it is skipped (exit status 77) with the reason.
set -euo pipefail
program="$1"

if [ -z "${TMDEMO_ORCA_NAMESPACE:-}" ]; then
    if [ "$(id -u)" -eq 0 ]; then
        # The new /proc goes on a private copy of the old one, so that it
        # reaches no mount outside, even where / is shared or not a mount
        # point (a chroot).
        isolate=(unshare --pid --fork --mount --propagation unchanged -- bash -c
            'mount --make-rprivate /proc && mount -t proc proc /proc && exec "$@"' bash)
    else
        # A plain user makes them in a user namespace of their own, keeping
        # their user id there so that Orca's check still applies to them.
        isolate=(unshare --user --map-current-user --pid --fork --mount-proc --)
    fi
    if ! why="$("${isolate[@]}" true 2>&1)"; then
        echo "SKIP: no PID namespace can be made here, so Orca would meet this user's other Orcas: $why"
        exit 77
    fi
    export TMDEMO_ORCA_NAMESPACE=1
    exec "${isolate[@]}" "$0" "$@"
fi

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
mkdir -p "$XDG_RUNTIME_DIR/speech-dispatcher" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME/orca" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
Include "/etc/speech-dispatcher/clients/*.conf"
CONF
# Orca writes its debug file in blocks; line by line, each utterance can be
# waited for as it is said.
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'PY'
from orca import debug
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
PY

pids=()
# Last started, first stopped: Orca, stopped after speech-dispatcher, would
# spend ten seconds trying to reach it again. Each is waited for, so that
# one that has ended is never taken for one still running.
stop_all() {
    local i pid guard
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid="${pids[i]}"
        kill "$pid" 2>/dev/null || continue
        # Orca now and then hangs in its own shutdown (about one run in 30):
        # what it said is in its debug file already, so it gets 5 s.
        { sleep 5 && kill -9 "$pid" 2>/dev/null; } &
        guard=$!
        wait "$pid" 2>/dev/null || true
        kill "$guard" 2>/dev/null || true
    done
}
trap stop_all EXIT

# within TENTHS COMMAND...: COMMAND succeeds, tried every tenth of a second
# for at most TENTHS tenths.
within() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# -noreset: an X server resets when its last client leaves, and refuses
# whoever connects meanwhile (the accessibility bus launcher comes and goes).
Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp -noreset >"$work/display" 2>/dev/null &
pids+=($!)
within 100 test -s "$work/display" || true
export DISPLAY=":$(cat "$work/display")"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
# A window mapped before the window manager runs is never given the focus,
# and Orca presents a window when it gets the focus: openbox must be managing
# the screen before the program starts.
openbox >"$work/openbox.out" 2>&1 &
pids+=($!)
managing() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if ! within 100 managing; then
    echo "FAIL: openbox did not start"
    cat "$work/openbox.out"
    exit 1
fi
speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
    --socket-path "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" --config-dir "$XDG_CONFIG_HOME/speech-dispatcher" \
    >/dev/null 2>&1 &
pids+=($!)
log="$work/orca.debug"
: >"$log"
orca --debug-file="$log" >"$work/orca.out" 2>&1 &
orca_pid=$!
pids+=("$orca_pid")

status=0
fail() {
    echo "FAIL: $*"
    status=1
}
# Every wait ends after this many tenths of a second: far longer than Orca
# takes to speak, so that only a fault reaches it.
patience=300
said() { grep -a 'SPEECH OUTPUT' "$log" | sed "s/.*SPEECH OUTPUT: '//; s/'[ {].*$//; s/[. ]*$//"; }
heard=0 # the utterances already checked
# hear TEXT [UNTIL]: waits until Orca says TEXT, after what was heard so far
# and before a line holding UNTIL; what was heard moves past it.
hear() {
    local lines line i
    for _ in $(seq "$patience"); do
        mapfile -t lines < <(said)
        for ((i = heard; i < ${#lines[@]}; i++)); do
            line="${lines[i]}"
            if [[ "$line" == *"$1"* ]]; then
                heard=$((i + 1))
                echo "ok: \"$1\""
                return 0
            fi
            if [ -n "${2:-}" ] && [[ "$line" == *"$2"* ]]; then
                fail "\"$1\" not said before \"$line\""
                heard=$i
                return 1
            fi
        done
        kill -0 "$orca_pid" 2>/dev/null || { fail "Orca ended before it said \"$1\""; return 1; }
        sleep 0.1
    done
    fail "\"$1\" not said within $((patience / 10)) s"
    return 1
}
# quiet_until TEXT ECHO: nothing holding TEXT is said before Orca's ECHO.
quiet_until() {
    local start=$heard
    hear "$2" || return 1
    local lines i
    mapfile -t lines < <(said)
    for ((i = start; i < heard - 1; i++)); do
        [[ "${lines[i]}" == *"$1"* ]] && { fail "\"${lines[i]}\" said after a step that changed nothing"; return 1; }
    done
    echo "ok: nothing new until \"$2\""
}

# Orca listens once its registry has started: the line differs between
# Orca 43 and Orca 48.
listening() { grep -aqE 'ORCA: Starting (registry|Atspi main event loop)' "$log"; }
listening_or_gone() { listening || ! kill -0 "$orca_pid" 2>/dev/null; }
within "$patience" listening_or_gone || true
if ! listening; then
    echo "FAIL: Orca did not start"
    cat "$work/orca.out"
    exit 1
fi

frame='Раздел 2.3. Пример 2. Начальная конфигурация'
q2='Текущее состояние: Q2. Выполнена команда q1 1 -> 1 L q2'
q0='Текущее состояние: Q0 (Остановка). Выполнена команда q2 0 -> 1 H q0'

# start_program: the program, once Orca has presented its frame.
start_program() {
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >>"$work/program.out" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    # xdotool gives up on an X error, as when it meets the window of the
    # program just ended while the server destroys it: it asks again.
    window=
    for _ in $(seq "$patience"); do
        window="$(xdotool search --pid "$program_pid" --name 'Раздел 2.3' 2>/dev/null | head -1)" && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { fail "the program's window did not open"; return 1; }
    hear "$frame"
}
stop_program() {
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
}
key() { xdotool key "$1"; }
click_step() { xdotool mousemove --window "$window" 187 13 click 1; }

session() {
    echo "By keyboard:"
    start_program || return
    hear 'Программа МТ (в виде набора команд)' || return
    key Tab && hear tab && hear 'Старт' tab || return
    key Tab && hear tab && hear 'Стоп' tab || return
    key Tab && hear tab && hear 'Пошагово' tab || return
    key space && hear space && hear "$q2" space || return
    key space && hear space && hear "$q0" space || return
    # After the halt a step changes nothing, and Orca says nothing new: its
    # echo of the next key closes what it said after this one.
    key Return && hear return || return
    key shift && quiet_until 'Текущее состояние' shift || return
    stop_program
    echo "By mouse:"
    start_program || return
    click_step && hear "$q2" || return
    click_step && hear "$q0" || return
    stop_program
}
session || true
stop_all
pids=()

echo "Orca said:"
said | sed 's/^/    /'
[ "$status" -eq 0 ] && echo "Orca spoke every step"
exit "$status"
