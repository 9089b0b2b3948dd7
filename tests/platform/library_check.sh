#!/usr/bin/env bash
# The platform's libraries as nm sees them: each links exactly the libraries it calls, the links
# have no cycle, and platform/README.md names every Win32 function each one defines under its
# folder. Arguments: platform/README.md, then folder=library:linked,folders ... for each library.
set -u
readme=$1
shift
declare -A archive links
for library in "$@"; do
    folder=${library%%=*}
    rest=${library#*=}
    archive[$folder]=${rest%%:*}
    links[$folder]=" ${rest#*:} "
    links[$folder]=${links[$folder]//,/ }
done

defined() { nm -C --defined-only "$1" | sed -nE 's/^[0-9a-f]+ [TWRDBV] //p' | sort -u; }
undefined() { nm -C -u "$1" | sed -E 's/^ +U //' | sort -u; }
# Win32 functions are the C names a library defines.
win32_functions() { nm --defined-only "$1" | awk '$2 == "T" && $3 !~ /^(_Z|w32_|__)/ { print $3 }' | sort -u; }
# The words of the README's entry for a folder: its "- `folder/`:" line and those that follow it
# up to the next entry or an empty line.
listed_under() {
    awk -v folder="- \`$1/\`:" '
        index($0, folder) == 1 { inside = 1 } /^- `/ && index($0, folder) != 1 { inside = 0 } /^$/ { inside = 0 }
        inside { gsub(/[,;()`]/, " "); for (i = 1; i <= NF; i++) print $i }' "$readme" | sort -u
}

failed=0
for folder in "${!archive[@]}"; do defined "${archive[$folder]}" >"$TMPDIR_CHECK/$folder.def"; done
for folder in "${!archive[@]}"; do
    undefined "${archive[$folder]}" >"$TMPDIR_CHECK/$folder.und"
    for other in "${!archive[@]}"; do
        [[ $other == "$folder" ]] && continue
        calls=$(comm -12 "$TMPDIR_CHECK/$folder.und" "$TMPDIR_CHECK/$other.def" | head -3)
        if [[ -n $calls && ${links[$folder]} != *" $other "* ]]; then
            echo "$folder calls $other without linking it: ${calls//$'\n'/, }"
            failed=1
        elif [[ -z $calls && ${links[$folder]} == *" $other "* ]]; then
            echo "$folder links $other but calls nothing of it"
            failed=1
        fi
    done
    for name in $(comm -23 <(win32_functions "${archive[$folder]}") <(listed_under "$folder")); do
        echo "platform/README.md does not list $name under $folder/"
        failed=1
    done
done
# Taking away, round by round, the libraries whose links are all taken leaves nothing behind
# unless the links go round.
declare -A left
for folder in "${!archive[@]}"; do left[$folder]=1; done
while ((${#left[@]} > 0)); do
    taken=()
    for folder in "${!left[@]}"; do
        ready=1
        for other in ${links[$folder]}; do [[ -n ${left[$other]:-} && $other != "$folder" ]] && ready=0; done
        ((ready)) && taken+=("$folder")
    done
    if ((${#taken[@]} == 0)); then
        echo "the links go round among: ${!left[*]}"
        failed=1
        break
    fi
    for folder in "${taken[@]}"; do unset "left[$folder]"; done
done
exit $failed
