#!/usr/bin/env bash
# The built setup started as a user would, with settings it cannot use: each run ends with code 1
# and one line on stderr that says why, before any window opens (the display is SDL without a
# display, so a run that got as far as the screen would say that instead).
#   refusals.sh BUILD_DIR
set -uo pipefail
SETUP=$(cd "$1" && pwd)/bin/setup
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
touch "$WORK/file"
mkdir -p "$WORK/prefix"
printf 'C: drive_c\nZ: /\nD:nowhere\n' >"$WORK/prefix/drives"

failures=0
# name | arguments of env | exit code | the one line on stderr (a bash pattern)
while IFS='|' read -r name settings code line; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    err=$(cd "$WORK" && W32_DISPLAY=sdl eval "env -u DISPLAY -u WAYLAND_DISPLAY -u W32_SCREEN -u W32_SCALE -u SDL_VIDEODRIVER $settings" \
        '"$SETUP"' 2>&1 >/dev/null </dev/null)
    status=$?
    lines=$(printf '%s' "$err" | grep -c '')
    if [[ "$status" != "$code" || "$lines" != 1 || "$err" != $line ]]; then
        echo "FAIL: $name: exit $status (want $code), stderr: $err"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
done <<TABLE
prefix is a file|W32_PREFIX=file|1|w32: the prefix cannot be used: $WORK/file is not a folder
prefix below a file|W32_PREFIX=$WORK/file/prefix|1|w32: the prefix cannot be used: cannot create $WORK/file/prefix: *
prefix not writable|W32_PREFIX=/proc|1|w32: the prefix cannot be used: cannot write in /proc: *
no home folder|-u W32_PREFIX -u HOME -u XDG_DATA_HOME setpriv --reuid=54321 --regid=54321 --clear-groups|1|w32: the prefix cannot be used: no home folder: *
unknown display|W32_PREFIX=good W32_DISPLAY=vnc|1|w32: W32_DISPLAY="vnc" is not a display: *
bad screen size|W32_PREFIX=good W32_SCREEN=big|1|w32: W32_SCREEN="big" is not a screen size: *
scale of no number|W32_PREFIX=good W32_SCALE=big|1|w32: W32_SCALE="big" is not a scale: give auto, or a whole number from 1 to 8
scale too large|W32_PREFIX=good W32_SCALE=9|1|w32: W32_SCALE="9" is not a scale: *
scale of zero|W32_PREFIX=good W32_SCALE=0|1|w32: W32_SCALE="0" is not a scale: *
unknown exit switch|W32_PREFIX=good W32_EXIT_AFTER_FIRST_PRESENT=yes|1|w32: W32_EXIT_AFTER_FIRST_PRESENT="yes" is not a switch: *
X display nobody serves|W32_PREFIX=good DISPLAY=:4242|1|w32: cannot open the display DISPLAY=\":4242\": *
TABLE

# A bad drive line is named once and the run goes on: here to its first frame.
err=$(cd "$WORK" && W32_PREFIX=prefix W32_DISPLAY=headless W32_EXIT_AFTER_FIRST_PRESENT=1 "$SETUP" 2>&1 >/dev/null </dev/null)
status=$?
want="w32: $WORK/prefix/drives: ignoring \"D:nowhere\": each line is \"X: folder\", one line a letter"
if [[ "$status" != 0 || "$err" != "$want" ]]; then
    echo "FAIL: bad drive line: exit $status, stderr: $err"
    failures=$((failures + 1))
else
    echo "ok: bad drive line named once, the run goes on"
fi
((failures == 0))
