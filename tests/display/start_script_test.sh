#!/usr/bin/env bash
# scripts/start.sh on a machine without a display: it must start the program on a private X
# server shared by VNC on 127.0.0.1 only, tell how to connect, pass the program's exit code on,
# and leave nothing behind, also when it is stopped by a signal. The program is a stand-in that
# looks around from inside and reports what it finds. The cases come in parts, which the suite
# runs side by side: a whole run, the scales (the rows of their table dealt out over COUNT parts,
# this one taking every COUNT-th from row INDEX), a stop by signal, and one while the program
# will not end when asked.
#   start_script_test.sh START_SCRIPT run|signal|stubborn
#   start_script_test.sh START_SCRIPT scales INDEX COUNT
set -uo pipefail
START_SCRIPT=$1
PART=$2
for tool in Xvfb x11vnc xauth xdpyinfo; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/root/scripts" "$WORK/root/build/bin" "$WORK/root/build/medium" "$WORK/tmp"
cp "$START_SCRIPT" "$WORK/root/scripts/start.sh"
REPORT="$WORK/report"
# The medium goes to where the prefix's C:\SETUP is, and the program starts there.
MEDIUM_TARGET="$WORK/prefix/drive_c/setup"
echo medium >"$WORK/root/build/medium/tarvin.vd_"
printf '#!/bin/sh\necho "w32path_prefix=$W32_PREFIX" >>"$REPORT"\n[ "$1" = "C:\\SETUP" ] && echo "%s"\n' "$MEDIUM_TARGET" >"$WORK/root/build/bin/w32path"
chmod +x "$WORK/root/build/bin/w32path"

cat >"$WORK/root/build/bin/setup" <<'EOF'
#!/usr/bin/env bash
# Reports as KEY=VALUE lines on $REPORT.
report() { printf '%s=%s\n' "$1" "$2" >>"$REPORT"; }
launcher=$PPID
report pid $$
for child in $(cat /proc/$launcher/task/$launcher/children); do
    report "child_$(cat /proc/$child/comm)" "$child"
done
# Every TCP socket a process listens on, as hex address:port from /proc/net/tcp and tcp6.
listening() {
    local pid=$1 inode
    for fd in /proc/$pid/fd/*; do
        inode=$(readlink "$fd" | sed -n 's/^socket:\[\([0-9]*\)\]$/\1/p')
        [[ -n "$inode" ]] && awk -v inode="$inode" '$4 == "0A" && $10 == inode { print $2 }' /proc/net/tcp /proc/net/tcp6
    done
}
for child in $(cat /proc/$launcher/task/$launcher/children); do
    name=$(cat /proc/$child/comm)
    report "listen_$name" "$(listening "$child" | sort -u | tr '\n' ' ')"
done
report args "$*"
report cwd "$(pwd)"
report prefix "$W32_PREFIX"
report medium "$(cat tarvin.vd_ 2>/dev/null)"
report display "$DISPLAY"
report wayland "${WAYLAND_DISPLAY-unset}"
report size "$(xdpyinfo | awk '/dimensions:/ { print $2 }')"
report scale "${W32_SCALE-unset}"
report without_cookie "$(XAUTHORITY=/nonexistent xdpyinfo >/dev/null 2>&1 && echo connected || echo refused)"
private_dir=$(dirname "$XAUTHORITY")
report private_dir "$private_dir"
report dir_mode "$(stat -c %a "$private_dir")"
report password_mode "$(stat -c %a "$private_dir/password")"
report passwd_mode "$(stat -c %a "$private_dir/passwd")"
report done yes
[[ "${1:-}" == linger ]] && exec sleep 60
# A program that does not end when asked, as x11vnc sometimes does not.
[[ "${1:-}" == stubborn ]] && { trap '' TERM; exec sleep 60; }
exit 7
EOF
chmod +x "$WORK/root/build/bin/setup"

failures=0
check() {  # name, expected, actual
    if [[ "$2" == "$3" ]]; then
        echo "ok: $1"
    else
        echo "FAIL: $1: expected '$2', got '$3'"
        failures=$((failures + 1))
    fi
}
value() { sed -n "s/^$1=//p" "$REPORT" 2>/dev/null | head -n 1; }

# A relative prefix is the user's, from the folder they start in.
cd "$WORK"
# SETTINGS: more NAME=VALUE words for the environment.
SETTINGS=""
start() {
    rm -f "$REPORT"
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY -u W32_DISPLAY -u W32_SCALE -u GDK_SCALE REPORT="$REPORT" TMPDIR="$WORK/tmp" \
        W32_SCREEN=640x480 W32_PREFIX=prefix $SETTINGS "$WORK/root/scripts/start.sh" "$@" >"$WORK/out" 2>"$WORK/err" &
    LAUNCHER=$!
}

vnc_banner() {  # port
    local banner=""
    exec 5<>"/dev/tcp/127.0.0.1/$1" && read -r -t 5 -u 5 banner
    exec 5<&- 5>&-
    printf '%s' "$banner"
}

expect_nothing_left() {
    check "$1: private folder removed" "" "$(ls -A "$WORK/tmp")"
    local pid
    for pid in "$(value child_Xvfb)" "$(value child_x11vnc)"; do
        check "$1: process $pid ended" "gone" "$( [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null && echo alive || echo gone)"
    done
}

# A whole run: the program ends by itself with code 7.
whole_run() {
    start one "two words"
    wait "$LAUNCHER"
    status=$?
    check "exit code of the program" 7 "$status"
    check "program got its arguments" "one two words" "$(value args)"
    check "program ran to its end" yes "$(value done)"
    check "program started in C:\\SETUP" "$MEDIUM_TARGET" "$(value cwd)"
    check "medium placed there" medium "$(value medium)"
    check "relative prefix made absolute for w32path" "$WORK/prefix" "$(value w32path_prefix)"
    check "relative prefix made absolute for the program" "$WORK/prefix" "$(value prefix)"
    check "screen size from W32_SCREEN" 640x480 "$(value size)"
    check "scale 1 by default" 1 "$(value scale)"
    check "no Wayland" unset "$(value wayland)"
    check "X server refuses clients without the cookie" refused "$(value without_cookie)"
    check "private folder mode" 700 "$(value dir_mode)"
    check "password file mode" 600 "$(value password_mode)"
    check "VNC password file mode" 600 "$(value passwd_mode)"
    check "Xvfb listens on no TCP port" "" "$(value listen_Xvfb)"
    port=$(sed -n 's/.*vncviewer -passwd .* 127\.0\.0\.1::\([0-9]*\)$/\1/p' "$WORK/out")
    check "connection line printed" yes "$([[ -n "$port" ]] && echo yes || echo no)"
    check "password file named" yes "$(grep -q "Password:  in $(value private_dir)/password" "$WORK/out" && echo yes || echo no)"
    check "x11vnc listens on 127.0.0.1:$port only" "$(printf '0100007F:%04X ' "${port:-0}")" "$(value listen_x11vnc)"
    expect_nothing_left "after the run"
}

# At a scale the X server is the screen's size times the scale, and the program is told the scale
# the server was made for; a scale it cannot use stops the start before any server (in part 0).
scales() {
    local index=$1 count=$2 row=0
    while IFS='|' read -r SETTINGS size scale; do
        ((row++ % count == index)) || continue
        start
        wait "$LAUNCHER"
        check "X server with $SETTINGS" "$size $scale" "$(value size) $(value scale)"
    done <<'SCALES'
W32_SCALE=2|1280x960|2
W32_SCALE=auto|640x480|1
W32_SCALE=08|5120x3840|8
GDK_SCALE=3|1920x1440|3
GDK_SCALE=1.5|640x480|1
W32_SCALE=1 GDK_SCALE=3|640x480|1
SCALES
    expect_nothing_left "after the scaled runs"
    ((index == 0)) || return 0
    SETTINGS=W32_SCALE=9
    start
    wait "$LAUNCHER"
    check "exit code for a bad scale" 1 "$?"
    check "bad scale named" 'start.sh: W32_SCALE="9" is not a scale: give auto, or a whole number from 1 to 8' "$(cat "$WORK/err")"
    check "no program for a bad scale" "" "$(value done)"
    SETTINGS=""
}

# The program has up to half a minute to say it is running, which a loaded machine may take.
await_program() {
    local deadline=$((SECONDS + 30))
    until [[ "$(value done)" == yes ]] || ((SECONDS >= deadline)); do sleep 0.05; done
}

# Stopped from outside while the program runs: the VNC server answers until then.
stop_by_signal() {
    start linger
    await_program
    port=$(sed -n 's/.*127\.0\.0\.1::\([0-9]*\)$/\1/p' "$WORK/out")
    check "VNC server greets on 127.0.0.1" "RFB 003.008" "$(vnc_banner "$port" | tr -d '\r')"
    kill -TERM "$LAUNCHER"
    wait "$LAUNCHER"
    check "exit code after SIGTERM" 143 "$?"
    expect_nothing_left "after SIGTERM"
}

# Stopped while a program that will not end when asked runs: it is ended all the same.
stop_a_stubborn_program() {
    start stubborn
    await_program
    kill -TERM "$LAUNCHER"
    wait "$LAUNCHER"
    check "exit code after SIGTERM" 143 "$?"
    check "stubborn program ended" gone "$(kill -0 "$(value pid)" 2>/dev/null && echo alive || echo gone)"
    expect_nothing_left "after SIGTERM to a stubborn program"
}

case "$PART" in
run) whole_run ;;
scales) scales "$3" "$4" ;;
signal) stop_by_signal ;;
stubborn) stop_a_stubborn_program ;;
*) echo "FAIL: unknown part $PART"; exit 1 ;;
esac

if ((failures > 0)); then
    echo "--- start.sh stdout"; cat "$WORK/out"; echo "--- start.sh stderr"; cat "$WORK/err"
    exit 1
fi
