#!/usr/bin/env bash
# The accessibility bridge's cost, on a private session bus with at-spi2-core's accessibility
# bus: start to first frame, and messages dispatched per second, each bridge on against off.
#   bench/a11y/bridge_bench.sh [BUILD_DIR]    (default: build)
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
exec dbus-run-session -- bash -c '
    # In a session of its own, so that the bus it starts ends with it.
    setsid /usr/libexec/at-spi-bus-launcher 2>/dev/null &
    launcher=$!
    trap "kill -- -$launcher 2>/dev/null" EXIT
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q "boolean true" && break
        sleep 0.1
    done
    /usr/bin/python3 "$1/startup_bench.py" "$2/bin/setup"
    "$2/bin/a11y_dispatch_bench"
' bridge_bench "$HERE" "$BUILD" 2> >(grep -v "fd limit" >&2)
