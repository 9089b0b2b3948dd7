#!/usr/bin/env bash
# The built setup on a real X server, driven with real key events (xdotool) and watched through
# screenshots of the root window, on a fresh prefix with the medium at C:\SETUP.
#   e2e.sh BUILD_DIR install|cancel
set -uo pipefail
BUILD=$1
SCENARIO=$2
for tool in Xvfb xdotool import msexpand; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

WORK=$(mktemp -d)
XVFB_PID=""
SETUP_PID=""
cleanup() {
    [[ -n "$SETUP_PID" ]] && kill "$SETUP_PID" 2>/dev/null
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    import -window root "$WORK/last.png" 2>/dev/null && cp "$WORK/last.png" "$BUILD/screenshots/e2e-$SCENARIO-failure.png"
    exit 1
}

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 100); do [[ -s "$WORK/display" ]] && break; sleep 0.1; done
[[ -s "$WORK/display" ]] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$WORK/display")"
unset WAYLAND_DISPLAY W32_SCREEN
export W32_DISPLAY=sdl W32_PREFIX="$WORK/prefix" W32_OPENER=none

SOURCE=$("$BUILD/bin/w32path" 'C:\SETUP') || fail "no prefix"
mkdir -p "$SOURCE" && cp "$BUILD/medium"/* "$SOURCE"/

(cd "$SOURCE" && exec "$BUILD/bin/setup") 2>"$WORK/setup.log" &
SETUP_PID=$!

# The colour of a screen pixel as RRGGBB.
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p'
}

# Waits up to ten seconds for a pixel to take (or, with !, to leave) a colour.
await_pixel() {
    local x=$1 y=$2 want=$3 got
    for _ in $(seq 100); do
        got=$(pixel "$x" "$y")
        if [[ "$want" == !* ]]; then [[ -n "$got" && "$got" != "${want#!}" ]] && return 0
        else [[ "$got" == "$want" ]] && return 0; fi
        kill -0 "$SETUP_PID" 2>/dev/null || fail "the setup ended early: $(cat "$WORK/setup.log")"
        sleep 0.1
    done
    fail "pixel $x,$y is '$got', not $want"
}

# Waits for the setup to end and checks its exit code.
await_exit() {
    for _ in $(seq 100); do
        if ! kill -0 "$SETUP_PID" 2>/dev/null; then
            wait "$SETUP_PID"
            local status=$?
            SETUP_PID=""
            [[ $status -eq 0 ]] || fail "exit code $status"
            return 0
        fi
        sleep 0.1
    done
    fail "the setup did not end"
}

press() {
    xdotool mousemove 1000 700 key --delay 50 "$@"
    sleep 0.3
}

NAVY=000080
GREY=808080
AGREEMENT_CAPTION="512 205"
DIRECTORY_CAPTION="512 229"

await_pixel $AGREEMENT_CAPTION $NAVY
import -window root "$BUILD/screenshots/e2e-$SCENARIO-start.png"
# The backdrop around the dialog: the ramp's darkest row under the caption, the title's bright copy.
[[ $(pixel 900 21) == 000040 ]] || fail "the ramp's top row is $(pixel 900 21)"
title_pixels=$(import -window root -crop 400x50+13+31 -depth 8 txt:- | grep -c '#0000FF')
((title_pixels > 500)) || fail "the title has only $title_pixels bright pixels"

case "$SCENARIO" in
install)
    press Return                   # I Agree
    await_pixel $DIRECTORY_CAPTION $NAVY
    press Tab                      # from Next to the folder name, all of it selected
    xdotool type --delay 50 "Tools"
    sleep 0.3
    press Return                   # Next: the copy step runs by itself
    INSTALLED="$W32_PREFIX/drive_c/Tools"
    for _ in $(seq 100); do [[ -f "$INSTALLED/removeapp.exe" ]] && break; sleep 0.1; done
    [[ -f "$INSTALLED/removeapp.exe" ]] || fail "the last file was not installed"
    await_pixel 261 300 0000FF     # the shortcut dialog: the side picture's border inside its frame
    [[ $(pixel 300 300) == 000000 ]] || fail "the side picture's ground is $(pixel 300 300)"
    import -window root "$BUILD/screenshots/e2e-$SCENARIO-shortcut.png"
    press Return                   # Finish
    await_pixel 512 384 C0C0C0     # "Quenvale was successfully installed" in the middle of the screen
    press Return                   # OK
    await_exit
    # Every installed file as msexpand makes it from the medium, and nothing else.
    while read -r source installed; do
        msexpand <"$BUILD/medium/$source" >"$WORK/expected" || fail "msexpand $source"
        cmp -s "$WORK/expected" "$INSTALLED/$installed" || fail "$installed differs from msexpand's $source"
    done <<'MANIFEST'
tarvin.vd_ tarvin.vdt
moslen.vd_ moslen.vdt
quenvale.cf_ quenvale.cfg
murvex.dl_ murvex.dll
tolvin.dl_ tolvin.dll
pendro.dl_ pendro.dll
skarnel.dl_ skarnel.dll
vetrusk1.dl_ vetrusk1.dll
quenvale.ex_ quenvale.exe
quenhelp.hl_ quenhelp.hlp
notes.wr_ notes.wri
sample.bm_ sample.bmp
sample.gi_ sample.gif
remove~1.ex_ removeapp.exe
MANIFEST
    (($(ls "$INSTALLED" | wc -l) == 14)) || fail "C:\\Tools holds $(ls "$INSTALLED")"
    ;;
cancel)
    press Escape
    await_pixel $AGREEMENT_CAPTION $GREY   # the question has the activation now
    press Return                   # Yes, the default
    await_pixel $AGREEMENT_CAPTION "!$GREY"
    await_pixel 512 384 C0C0C0     # "Program will exit" in the middle of the screen
    press Return                   # OK
    await_exit
    ;;
*)
    fail "unknown scenario $SCENARIO"
    ;;
esac
echo "ok: $SCENARIO"
