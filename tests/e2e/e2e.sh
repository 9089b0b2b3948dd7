#!/usr/bin/env bash
# The built setup on a real X server, driven with real key events or real mouse clicks (xdotool)
# and watched through screenshots of the root window, on a fresh prefix with the medium at C:\SETUP.
# The scenario "scaled" is "mouse" at W32_SCALE=2 on a 2048x1536 server: every position the script
# names is a screen pixel, shown and clicked as a 2x2 block of server pixels.
# The scenarios "dotted" and "alias" install as "install" does into folder names typed as Windows
# 95 takes them: "Quenvale. . " (the folder Quenvale) and "PROGRA~1\Tools" (Program Files\Tools).
#   e2e.sh BUILD_DIR install|mouse|cancel|scaled|dotted|alias
set -uo pipefail
BUILD=$1
SCENARIO=$2
REFERENCE=$(cd "$(dirname "$0")/../pictures/reference" && pwd)
MANIFEST=$(cd "$(dirname "$0")/../../resources" && pwd)/manifest.txt
SCALE=1
[[ "$SCENARIO" == scaled ]] && SCALE=2
for tool in Xvfb xdotool import compare msexpand lnkinfo; do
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

# Seconds any awaited state may take. The suite runs these scripts side by side with everything
# else, each on its own server, so a loaded machine must not try this patience; a state that comes
# sooner ends its wait at once.
PATIENCE=30

# Runs a probe (a command and its arguments) until it succeeds; false once PATIENCE has passed.
within_patience() {
    local deadline=$((SECONDS + PATIENCE))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# -noreset: the server would otherwise reset whenever its last client leaves (xdotool's between
# two programs), and refuse the connections that come while it does.
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$((1024 * SCALE))x$((768 * SCALE))x24" 3>"$WORK/display" \
    2>"$WORK/xvfb.log" &
XVFB_PID=$!
within_patience test -s "$WORK/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$WORK/display")"
unset WAYLAND_DISPLAY W32_SCREEN
export W32_DISPLAY=sdl W32_PREFIX="$WORK/prefix" W32_SCALE=$SCALE
# The folder window is opened by a recorder of its one argument, written whole at once.
OPENED="$WORK/opened"
printf '#!/bin/sh\nprintf %%s "$1" >"%s.part" && mv "%s.part" "%s"\n' "$OPENED" "$OPENED" "$OPENED" >"$WORK/opener"
chmod +x "$WORK/opener"
export W32_OPENER="$WORK/opener"

SOURCE=$("$BUILD/bin/w32path" 'C:\SETUP') || fail "no prefix"
mkdir -p "$SOURCE" && cp "$BUILD/medium"/* "$SOURCE"/

(cd "$SOURCE" && exec "$BUILD/bin/setup") 2>"$WORK/setup.log" &
SETUP_PID=$!

# A screen pixel's block on the server: its top left corner, its bottom right one.
block_start() { echo $(($1 * SCALE)) $(($2 * SCALE)); }
block_end() { echo $(($1 * SCALE + SCALE - 1)) $(($2 * SCALE + SCALE - 1)); }

# The colour of a screen pixel as RRGGBB.
pixel() {
    local x y
    read -r x y <<<"$(block_start "$1" "$2")"
    import -window root -crop "1x1+$x+$y" -depth 8 txt:- 2>/dev/null | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p'
}

# The root window in screen pixels: every other server pixel at a scale.
screenshot() {
    import -window root "$WORK/shot.png" && convert "$WORK/shot.png" -sample "$((100 / SCALE))%" "$1"
}

# The number of pixels in which two pictures differ; ImageMagick's compare says it on stderr.
differing_pixels() {
    compare -metric AE "$1" "$2" null: 2>&1
}

# Whether the screen shows a reference picture: taken every other pixel (at scale 1, all of them)
# and also as it is on the server, every pixel a block. Leaves the counts in the caller's
# `differing` and `blocks`.
picture_shown() {
    screenshot "$WORK/screen.png"
    differing=$(differing_pixels "$WORK/screen.png" "$1")
    blocks=$(differing_pixels "$WORK/shot.png" "$WORK/blocks.png")
    [[ "$differing" == 0 && "$blocks" == 0 ]]
}

await_picture() {
    local reference="$REFERENCE/$1" differing blocks
    convert "$reference" -sample "$((100 * SCALE))%" "$WORK/blocks.png"
    within_patience picture_shown "$reference" ||
        fail "the screen differs from $1 in $differing screen pixels and $blocks server pixels"
}

# Whether a pixel has (or, with !, has left) a colour, leaving it in the caller's `got`; fails
# the run when the setup has ended meanwhile.
pixel_is() {
    got=$(pixel "$1" "$2")
    if [[ "$3" == !* ]]; then [[ -n "$got" && "$got" != "${3#!}" ]] && return 0
    else [[ "$got" == "$3" ]] && return 0; fi
    kill -0 "$SETUP_PID" 2>/dev/null || fail "the setup ended early: $(cat "$WORK/setup.log")"
    return 1
}

await_pixel() {
    local got
    within_patience pixel_is "$1" "$2" "$3" || fail "pixel $1,$2 is '$got', not $3"
}

setup_ended() {
    ! kill -0 "$SETUP_PID" 2>/dev/null
}

# Waits for the setup to end and checks its exit code.
await_exit() {
    within_patience setup_ended || fail "the setup did not end"
    wait "$SETUP_PID"
    local status=$?
    SETUP_PID=""
    [[ $status -eq 0 ]] || fail "exit code $status"
}

await_file() {
    within_patience test -f "$1" || fail "$1 did not appear"
}

# Keys go to the focus with the pointer out of the way; mouse clicks go to a point "X Y".
# A click aims at the far corner of the pixel's block: anywhere in it is that pixel.
press() {
    xdotool mousemove $(block_end 1000 700) key --delay 50 "$@"
}
click() {
    xdotool mousemove $(block_end $1) click 1
}
double_click() {
    xdotool mousemove $(block_end $1) click --repeat 2 --delay 100 1
}

# Where things are on the 1024x768 screen. Dialog units become pixels with the dialog font's base
# units, 6x13, rounded as MulDiv rounds; a window is centred with its 3-pixel frame and 18-pixel
# caption around its client area. A dialog is given by its template's size in dialog units.
SCREEN_WIDTH=1024
SCREEN_HEIGHT=768
FRAME=3
CAPTION=18
du_x() { echo $((($1 * 6 + 2) / 4)); }
du_y() { echo $((($1 * 13 + 4) / 8)); }
client_left() { echo $(((SCREEN_WIDTH - $1 - 2 * FRAME) / 2 + FRAME)); }
client_top() { echo $(((SCREEN_HEIGHT - $1 - 2 * FRAME - CAPTION) / 2 + FRAME + CAPTION)); }
# A caption pixel above its text, which a short caption's bold title may cross in the middle.
CAPTION_ROW=$((CAPTION - 2))
caption_of() { echo $((SCREEN_WIDTH / 2)) $(($(client_top "$(du_y "$2")") - CAPTION_ROW)); }
# The centre of a control: the dialog's size, then the control's x y cx cy.
centre_of() {
    echo $(($(client_left "$(du_x "$1")") + $(du_x "$3") + $(du_x "$5") / 2)) \
        $(($(client_top "$(du_y "$2")") + $(du_y "$4") + $(du_y "$6") / 2))
}
AGREEMENT="240 217"
DIRECTORY="350 188"
SHORTCUT="350 192"
AGREEMENT_CAPTION=$(caption_of $AGREEMENT)
DIRECTORY_CAPTION=$(caption_of $DIRECTORY)
SHORTCUT_CAPTION=$(caption_of $SHORTCUT)
# A one-line message box with an icon, centred on the screen: 7 dialog units of margin around
# the 32-pixel icon, 7 more down to the row of 14-unit buttons, OK alone in the middle.
BOX_HEIGHT=$((2 * $(du_y 7) + 32 + $(du_y 7) + $(du_y 14)))
BOX_CLIENT_TOP=$(client_top $BOX_HEIGHT)
BOX_CAPTION="$((SCREEN_WIDTH / 2)) $((BOX_CLIENT_TOP - CAPTION_ROW))"
BOX_OK="$((SCREEN_WIDTH / 2)) $((BOX_CLIENT_TOP + $(du_y 7) + 32 + $(du_y 7) + $(du_y 14) / 2))"

NAVY=000080
GREY=808080

# The end of a setup into the folder C:\$1 with its links in the Start menu's folder $2 (host
# separators): the files as msexpand makes them, the links as lnkinfo reads them, the folder
# window, the registrations and win.ini's extensions. $3, when given, is the host folder below
# drive_c that C:\$1 names, and $4 the Windows name of the Start menu's folder; with $2 empty
# there are no links.
check_installation() {
    local dir="C:\\$1" installed="$W32_PREFIX/drive_c/${3:-$1}" start_menu="$W32_PREFIX/drive_c/WINDOWS/Start Menu/$2"
    local start_menu_name=${4:-$2}
    while read -r source name; do
        msexpand <"$BUILD/medium/$source" >"$WORK/expected" || fail "msexpand $source"
        cmp -s "$WORK/expected" "$installed/$name" || fail "$name differs from msexpand's $source"
    done < <(grep -v '^#' "$MANIFEST")
    (($(ls "$installed" | wc -l) == 14)) || fail "$dir holds $(ls "$installed")"

    local long_dir=${3:-$1}
    check_links "C:\\${long_dir//\//\\}" "$start_menu"
    check_registrations "$dir" "$start_menu_name"
}

# The links in the host folder $2 to the files in the Windows folder $1 (the long names the link
# object resolved them to); none when $2 is the Start menu itself.
check_links() {
    local dir=$1 start_menu=$2
    [[ "$start_menu" == */ ]] && return 0
    while read -r link target description; do
        lnkinfo -c windows-1252 "$start_menu/$link" >"$WORK/lnkinfo" 2>&1 || fail "lnkinfo $link: $(cat "$WORK/lnkinfo")"
        ! grep -q rror "$WORK/lnkinfo" || fail "lnkinfo $link: $(cat "$WORK/lnkinfo")"
        [[ $(sed -n 's/^\tLocal path\t*: //p' "$WORK/lnkinfo") == "$dir\\$target" ]] || fail "$link: $(cat "$WORK/lnkinfo")"
        [[ $(sed -n 's/^\tDescription\t*: //p' "$WORK/lnkinfo") == "$description" ]] || fail "$link: $(cat "$WORK/lnkinfo")"
    done <<'LINKS'
quenvale.lnk quenvale.exe Quenvale
Uninstall.lnk removeapp.exe Uninstall
Readme.lnk notes.wri Readme
LINKS
    (($(ls "$start_menu" | wc -l) == 3)) || fail "the Start-menu folder holds $(ls "$start_menu")"

    await_file "$OPENED"
    [[ $(cat "$OPENED") == "$start_menu" ]] || fail "the opener was given '$(cat "$OPENED")'"
}

# The registrations of a setup into the Windows folder $1, with links in the Start menu's $2.
check_registrations() {
    local dir=$1
    # Registry texts double their backslashes.
    local folder=${2//\//\\}
    local reg_dir=${dir//\\/\\\\} reg_folder="C:\\\\WINDOWS\\\\Start Menu\\\\${folder//\\/\\\\}"
    local hklm="HKEY_LOCAL_MACHINE\\SOFTWARE" windows="HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion"
    expect_key "$windows\\Uninstall\\Quenvale" "\"DisplayName\"=\"Quenvale\"" \
        "\"UninstallString\"=\"$reg_dir\\\\removeapp.exe\"" "\"Scdir\"=\"$reg_folder\"" "\"Progdir\"=\"$reg_dir\""
    expect_key "$windows\\App Paths\\Quenvale" "@=\"$reg_dir\\\\QUENVALE.EXE\"" "\"Path\"=\"$reg_dir\""
    expect_key "$hklm\\Classes\\.bmp\\shell\\open\\command" "@=\"$reg_dir\\\\quenvale.exe %1\""
    expect_key "$hklm\\Classes\\.gif\\shell\\open\\command" "@=\"$reg_dir\\\\quenvale.exe %1\""

    tr -d '\r' <"$W32_PREFIX/drive_c/WINDOWS/win.ini" | sed -n '/^\[extensions\]$/,/^\[/p' >"$WORK/extensions"
    for line in "bmp=$dir\\quenvale.exe ^.bmp" "gif=$dir\\quenvale.exe ^.gif"; do
        grep -Fxq "$line" "$WORK/extensions" || fail "win.ini's [extensions] lacks $line: $(cat "$WORK/extensions")"
    done
}

# The values of a key in system.reg, exactly the lines given.
expect_key() {
    local key=$1
    shift
    tr -d '\r' <"$W32_PREFIX/system.reg" | awk -v header="[$key]" '
        $0 == header { inside = 1; next }
        inside && ($0 == "" || /^\[/) { exit }
        inside { print }' >"$WORK/values"
    printf '%s\n' "$@" | cmp -s - "$WORK/values" || fail "[$key] holds: $(cat "$WORK/values")"
}

await_pixel $AGREEMENT_CAPTION $NAVY
# The whole screen is the program's own picture of it, as the tests on the headless screen see it.
await_picture agreement.png
cp "$WORK/screen.png" "$BUILD/screenshots/e2e-$SCENARIO-start.png"
# The backdrop around the dialog: the ramp's darkest row under the caption, the title's bright copy.
[[ $(pixel 900 21) == 000040 ]] || fail "the ramp's top row is $(pixel 900 21)"
title_pixels=$(convert "$WORK/screen.png" -crop 400x50+13+31 -depth 8 txt:- | grep -c '#0000FF')
((title_pixels > 500)) || fail "the title has only $title_pixels bright pixels"

# The closing message boxes answered with Return, one after the other, until the setup ends.
# Each Return has a moment to end the setup before the next is pressed.
answer_until_exit() {
    local deadline=$((SECONDS + PATIENCE))
    while ((SECONDS < deadline)); do
        press Return
        PATIENCE=2 within_patience setup_ended && { await_exit; return 0; }
    done
    fail "the setup did not end"
}

# Through the dialogs with the keyboard, the folder name typed as $1, the files awaited in the
# host folder $2 below drive_c. With $3 "unmade", Finish cannot make everything: the message that
# names what is missing, then the error step, end the run instead of the success message.
install_typed() {
    press Return                   # I Agree
    await_pixel $DIRECTORY_CAPTION $NAVY
    press Tab                      # from Next to the folder name, all of it selected
    xdotool type --delay 50 "$1"
    press Return                   # Next: the copy step runs by itself
    await_file "$W32_PREFIX/drive_c/$2/removeapp.exe"
    await_pixel $SHORTCUT_CAPTION $NAVY
    await_pixel 261 300 0000FF     # the side picture's border inside the frame control
    [[ $(pixel 300 300) == 000000 ]] || fail "the side picture's ground is $(pixel 300 300)"
    screenshot "$BUILD/screenshots/e2e-$SCENARIO-shortcut.png"
    press Return                   # Finish, which has the focus
    await_pixel $SHORTCUT_CAPTION "!$NAVY"
    if [[ "${3:-}" == unmade ]]; then
        answer_until_exit
        return
    fi
    await_pixel $BOX_CAPTION $NAVY # "Quenvale was successfully installed"
    press Return                   # OK
    await_exit
}

case "$SCENARIO" in
dotted)
    # The folder, its Start-menu folder and its links lose the trailing dots and spaces; the
    # registry holds the name as typed, as on Windows 95.
    install_typed "Quenvale. . " Quenvale
    check_installation "Quenvale. . " Quenvale Quenvale "Quenvale. . "
    ;;
alias)
    # PROGRA~1 is Program Files on C:, but no folder of the Start menu: the links' folder cannot
    # be made there; the setup registers the rest and says that the links are missing.
    install_typed 'PROGRA~1\Tools' "Program Files/Tools" unmade
    check_installation 'PROGRA~1\Tools' "" "Program Files/Tools" 'PROGRA~1\Tools'
    [[ ! -e "$W32_PREFIX/drive_c/WINDOWS/Start Menu/Tools" ]] || fail "a Start-menu folder was made elsewhere"
    ;;
install)
    install_typed Tools Tools
    check_installation Tools Tools
    ;;
mouse | scaled)
    click "$(centre_of $AGREEMENT 60 196 50 14)"        # I Agree
    await_pixel $DIRECTORY_CAPTION $NAVY
    click "$(centre_of $DIRECTORY 184 164 60 14)"       # Next, into the proposed C:\Quenvale
    await_file "$W32_PREFIX/drive_c/Quenvale/removeapp.exe"
    await_pixel $SHORTCUT_CAPTION $NAVY
    # The list's first item, Programs: its icon, inside the list's 2-pixel edge.
    list=$(centre_of $SHORTCUT 168 48 0 0)
    programs="$((${list% *} + 2 + 8)) $((${list#* } + 2 + 8))"
    before=$(pixel $programs)
    double_click "$programs"
    await_pixel $programs "!$before"
    click "$(centre_of $SHORTCUT 188 172 58 14)"        # Finish
    await_pixel $SHORTCUT_CAPTION "!$NAVY"
    await_pixel $BOX_CAPTION $NAVY
    click "$BOX_OK"
    await_exit
    check_installation Quenvale Programs/Quenvale
    ;;
cancel)
    press Escape
    await_pixel $AGREEMENT_CAPTION $GREY   # the question has the activation now
    press Return                   # Yes, the default
    await_pixel $AGREEMENT_CAPTION "!$GREY"
    await_pixel $BOX_CAPTION $NAVY # "Program will exit" in the middle of the screen
    press Return                   # OK
    await_exit
    ;;
*)
    fail "unknown scenario $SCENARIO"
    ;;
esac
echo "ok: $SCENARIO"
