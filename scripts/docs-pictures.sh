#!/usr/bin/env bash
# Refreshes the README's pictures in docs/: the program tests that take them run, and their
# screenshots are copied over the old ones.
source "$(dirname "$0")/common.sh"
install_packages
build setup_tests dialog_tests

PICTURE_TESTS=(
    'AgreeTest\.OpensOverTheBackdropWithTheFocusOnIAgree'
    'DirTest\.OpensAtTheRootOfTheSourceDrive'
    'CopyTest\.ExpandsOneRowPerTickAndFillsTheBar'
    'ShortcutTest\.OpensOnAFolderNamedLikeTheInstallationInTheStartMenu'
    'dialog\.Table/MessageBoxIcons\.'
)

# Each in a process of its own, as the program's module state asks.
ctest --test-dir "$BUILD" -j8 --output-on-failure -R "^($(IFS='|'; echo "${PICTURE_TESTS[*]}"))" >/dev/null
for name in agreement directory copy shortcut \
    messagebox-question messagebox-information messagebox-exclamation messagebox-error; do
    cp "$BUILD/screenshots/$name.png" "$ROOT/docs/$name.png"
done
echo "docs/ holds the pictures of this build"
