#!/usr/bin/env bash
# Takes the README's pictures again. They are the reference pictures the program tests compare
# their screenshots with (tests/pictures/reference/), so after a change of look accept the new
# references first (scripts/accept-pictures.sh), then run this. One name a picture.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)

PICTURES=(
    agreement directory copy shortcut backdrop-system-menu
    messagebox-question messagebox-information messagebox-exclamation messagebox-error
)

for name in "${PICTURES[@]}"; do
    cp "$ROOT/tests/pictures/reference/$name.png" "$ROOT/docs/$name.png"
    echo "docs/$name.png"
done
