#!/usr/bin/env bash
# Takes every screenshot the last test run rejected (those with a diff-*.png beside them in
# build/screenshots) as its new reference in tests/pictures/reference.
source "$(dirname "$0")/common.sh"
SHOTS="$BUILD/screenshots"
accepted=0
for diff in "$SHOTS"/diff-*.png; do
    [[ -e "$diff" ]] || continue
    name=${diff##*/diff-}
    cp "$SHOTS/$name" "$ROOT/tests/pictures/reference/$name"
    rm "$diff"
    echo "accepted $name"
    accepted=$((accepted + 1))
done
echo "$accepted new reference picture(s)"
