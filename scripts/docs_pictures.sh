#!/usr/bin/env bash
# Takes the README's pictures again: runs the tests that take them and copies their
# screenshots into docs/. Each line below is one picture: its name in docs/, the test that
# takes it, and the screenshot that test leaves in build/screenshots/.
source "$(dirname "$0")/common.sh"

PICTURES=(
    "agreement.png              AgreeTest.OpensOverTheBackdropWithTheFocusOnIAgree                     agreement.png"
    "directory.png              DirTest.OpensAtTheRootOfTheSourceDrive                                 directory.png"
    "copy.png                   CopyTest.ExpandsOneRowPerTickAndFillsTheBar                            copy.png"
    "shortcut.png               ShortcutTest.OpensOnAFolderNamedLikeTheInstallationInTheStartMenu      shortcut.png"
    "messagebox-question.png    dialog.Table/MessageBoxIcons.DrawTheIconLeftOfTheText/question         messagebox-question.png"
    "messagebox-information.png dialog.Table/MessageBoxIcons.DrawTheIconLeftOfTheText/information      messagebox-information.png"
    "messagebox-exclamation.png dialog.Table/MessageBoxIcons.DrawTheIconLeftOfTheText/exclamation      messagebox-exclamation.png"
    "messagebox-error.png       dialog.Table/MessageBoxIcons.DrawTheIconLeftOfTheText/error            messagebox-error.png"
)

build
tests=()
for line in "${PICTURES[@]}"; do
    read -r _ test _ <<<"$line"
    tests+=("$test")
done
# A parametrised test's name goes on with the parameter it was given.
pattern="^($(IFS="|"; echo "${tests[*]}"))( |$)"
ctest --test-dir "$BUILD" --output-on-failure -j 8 -R "$pattern"
for line in "${PICTURES[@]}"; do
    read -r picture _ screenshot <<<"$line"
    cp "$BUILD/screenshots/$screenshot" "$ROOT/docs/$picture"
    echo "docs/$picture"
done
