#!/usr/bin/env bash
# Starts build/bin/setup. Display and prefix selection grow here.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
exec "$ROOT/build/bin/setup" "$@"
