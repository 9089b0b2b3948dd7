#!/usr/bin/env bash
# Starts build/bin/setup on the user's display. Without one (neither DISPLAY nor WAYLAND_DISPLAY,
# and W32_DISPLAY is not headless) the program runs on a private X server that is shared over
# VNC on 127.0.0.1 only, with a one-time password in a file that only the user can read.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SETUP="$ROOT/build/bin/setup"
W32PATH="$ROOT/build/bin/w32path"
MEDIUM="$ROOT/build/medium"
PRIVATE_SCREEN=1024x768  # the private screen's size unless W32_SCREEN says otherwise
READY_LIMIT=100          # tenths of a second to wait for Xvfb and x11vnc to come up
STOP_LIMIT=50            # tenths of a second each of them and the setup has to end when asked

die() {
    echo "start.sh: $*" >&2
    exit 1
}

has_display() {
    [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" || "${W32_DISPLAY:-}" == headless ]]
}

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || die "no display, and $tool is missing to make one (./run installs it)"
    done
}

# --- The private display: Xvfb, shared by x11vnc --------------------------------------------

PRIVATE_DIR=""
XVFB_PID=""
VNC_PID=""
SETUP_PID=""

# Whether a child of this script has ended: gone, or a zombie that bash has not reaped yet.
has_ended() {
    local stat
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 0
    stat=${stat##*) }
    [[ "${stat%% *}" == Z ]]
}

# Asks a child to end and ends it if it has not within STOP_LIMIT: x11vnc can hang in its own
# clean-up after SIGTERM.
stop_child() {
    local pid=$1 tries
    kill "$pid" 2>/dev/null || return 0
    for ((tries = 0; tries < STOP_LIMIT; tries++)); do
        has_ended "$pid" && break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

stop_private_display() {
    local pid
    for pid in "$SETUP_PID" "$VNC_PID" "$XVFB_PID"; do
        if [[ -n "$pid" ]]; then stop_child "$pid"; fi
    done
    if [[ -n "$PRIVATE_DIR" ]]; then rm -rf "$PRIVATE_DIR"; fi
}

random_hex() {
    od -An -tx1 -N"$1" /dev/urandom | tr -d ' \n'
}

# Eight letters and digits: VNC passwords use no more than eight characters.
random_password() {
    local password=""
    while ((${#password} < 8)); do
        password+=$(head -c 64 /dev/urandom | LC_ALL=C tr -dc 'A-Za-z0-9')
    done
    printf '%s' "${password:0:8}"
}

# Waits until a file holds a line matching a pattern while the process is alive; prints the line.
await_line() {
    local file=$1 pattern=$2 pid=$3 tries line
    for ((tries = 0; tries < READY_LIMIT; tries++)); do
        line=$(grep -m1 -E "$pattern" "$file" 2>/dev/null) && { printf '%s\n' "$line"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

is_scale() {
    [[ "$1" =~ ^[0-9]{1,2}$ ]] && ((10#$1 >= 1 && 10#$1 <= 8))
}

# The scale of the private display: W32_SCALE, or for auto GDK_SCALE when it is a whole number
# from 1 to 8, else 1 (the private server has no density of its own to follow).
private_scale() {
    local scale=${W32_SCALE:-auto}
    if [[ "$scale" == auto ]]; then
        scale=${GDK_SCALE:-1}
        is_scale "$scale" || scale=1
    fi
    is_scale "$scale" || die "W32_SCALE=\"$W32_SCALE\" is not a scale: give auto, or a whole number from 1 to 8"
    echo $((10#$scale))
}

# Secrets reach the tools on stdin, never on a command line that `ps` shows.
start_xvfb() {
    local geometry=$1 cookie number
    cookie=$(random_hex 16)
    : >"$PRIVATE_DIR/xvfb.auth"
    echo "add :0 MIT-MAGIC-COOKIE-1 $cookie" | xauth -q -f "$PRIVATE_DIR/xvfb.auth" source -
    # -displayfd: Xvfb takes a free display number itself and writes it when it accepts clients;
    # the server reads every cookie of its -auth file whatever display the entry names.
    Xvfb -displayfd 3 -auth "$PRIVATE_DIR/xvfb.auth" -nolisten tcp -noreset \
        -screen 0 "${geometry}x24" 3>"$PRIVATE_DIR/display" 2>"$PRIVATE_DIR/xvfb.log" &
    XVFB_PID=$!
    number=$(await_line "$PRIVATE_DIR/display" '^[0-9]+$' "$XVFB_PID") ||
        die "Xvfb did not start: $(tail -n 3 "$PRIVATE_DIR/xvfb.log")"
    export XAUTHORITY="$PRIVATE_DIR/Xauthority"
    : >"$XAUTHORITY"
    echo "add :$number MIT-MAGIC-COOKIE-1 $cookie" | xauth -q -f "$XAUTHORITY" source -
    export DISPLAY=":$number"
    unset WAYLAND_DISPLAY
}

make_vnc_password() {
    local password
    password=$(random_password)
    printf '%s\n' "$password" >"$PRIVATE_DIR/password"
    printf '%s\n%s\ny\n' "$password" "$password" |
        x11vnc -storepasswd "$PRIVATE_DIR/passwd" >/dev/null 2>&1 || true
    [[ -s "$PRIVATE_DIR/passwd" ]] || die "x11vnc could not store the VNC password"
}

# x11vnc takes the first free port from 5900 on and reports it as PORT=.
start_x11vnc() {
    x11vnc -display "$DISPLAY" -auth "$XAUTHORITY" -localhost -no6 -rfbauth "$PRIVATE_DIR/passwd" \
        -autoport 5900 -forever -shared -norc -quiet >"$PRIVATE_DIR/x11vnc.out" 2>"$PRIVATE_DIR/x11vnc.log" &
    VNC_PID=$!
    local line
    line=$(await_line "$PRIVATE_DIR/x11vnc.out" '^PORT=[0-9]+$' "$VNC_PID") ||
        die "x11vnc did not start: $(tail -n 3 "$PRIVATE_DIR/x11vnc.log")"
    VNC_PORT=${line#PORT=}
}

tell_how_to_connect() {
    cat <<EOF
No display here: the setup runs on a private X server, shared over VNC on 127.0.0.1 only.
  Connect:   vncviewer -passwd $PRIVATE_DIR/passwd 127.0.0.1::$VNC_PORT
  Password:  in $PRIVATE_DIR/password (readable by you alone, for this run only)
  From another machine: ssh -L $VNC_PORT:127.0.0.1:$VNC_PORT ${HOSTNAME:-this-machine}, then connect to 127.0.0.1::$VNC_PORT there.
The private display closes when the setup ends.
EOF
}

run_on_private_display() {
    require_tools Xvfb x11vnc xauth
    local geometry=${W32_SCREEN:-$PRIVATE_SCREEN} scale
    [[ "$geometry" =~ ^[0-9]+[xX][0-9]+$ ]] || die "W32_SCREEN=\"$geometry\" is not WIDTHxHEIGHT, such as 1024x768"
    scale=$(private_scale) || exit 1
    geometry=${geometry/X/x}
    geometry="$((10#${geometry%x*} * scale))x$((10#${geometry#*x} * scale))"
    umask 077
    PRIVATE_DIR=$(mktemp -d "${TMPDIR:-/tmp}/setup-display.XXXXXXXX")
    trap stop_private_display EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    start_xvfb "$geometry"
    export W32_SCALE=$scale
    make_vnc_password
    start_x11vnc
    tell_how_to_connect
    local status=0
    "$SETUP" "$@" &
    SETUP_PID=$!
    wait "$SETUP_PID" || status=$?
    SETUP_PID=""
    return "$status"
}

# --- The installation medium -----------------------------------------------------------------

# The setup installs from its current directory, as when a user starts it from the medium: the
# medium goes to C:\SETUP of the prefix in use ($W32_PREFIX, else the default one) unless a
# C:\SETUP is there already, and the setup starts there.
enter_medium() {
    local dir
    dir=$("$W32PATH" 'C:\SETUP') || die "the prefix cannot be used (see above)"
    if [[ ! -e "$dir" ]]; then
        mkdir -p "$dir"
        cp "$MEDIUM"/* "$dir"/
        echo "Placed the installation medium at C:\SETUP ($dir)."
    fi
    cd "$dir"
}

# --- The start ------------------------------------------------------------------------------

main() {
    # A relative prefix is the user's, from where they started: the setup runs from C:\SETUP.
    if [[ -n "${W32_PREFIX:-}" && "$W32_PREFIX" != /* ]]; then
        export W32_PREFIX="$PWD/$W32_PREFIX"
    fi
    [[ -x "$SETUP" ]] || die "$SETUP is missing: build it first (./run builds and starts it)"
    [[ -x "$W32PATH" && -d "$MEDIUM" ]] || die "the build is incomplete: run ./run"
    enter_medium
    if has_display; then
        exec "$SETUP" "$@"
    fi
    run_on_private_display "$@"
}

main "$@"
