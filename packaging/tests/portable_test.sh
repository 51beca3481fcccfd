#!/usr/bin/env bash
# The portable build's tarball, unpacked into a folder whose path has spaces,
# quotes, a dollar, a backtick, a backslash and a non-ASCII letter: its layout
# and licences, packaging/portable/check_tree.sh on it (and on broken copies,
# which it must refuse), and its launcher with a stand-in for the game: the
# player's game folder, the choice of the C++ runtime, the desktop entry (as
# a desktop starts it) and the places it refuses. Every player's file lives in
# a scratch folder of the test's own.
#
#   portable_test.sh TARBALL
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
check_tree="$here/../portable/check_tree.sh"
tarball=$(realpath -- "${1:?usage: portable_test.sh TARBALL}")
name=$(basename -- "$tarball" .tar.gz)
app_id=org.zarkovia.Zarkovia

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zarkovia-portable.XXXXXX")
trap 'chmod -R u+rwX "$scratch" 2>/dev/null; rm -rf -- "$scratch"' EXIT

# shellcheck source=SCRIPTDIR/cases.sh
source "$(dirname "$0")/cases.sh"

# shellcheck disable=SC2016  # the characters themselves
unpacked="$scratch/unpacked ä \"q\" \$HOME \`b\` \\"
mkdir -p -- "$unpacked"
tar -xzf "$tarball" -C "$unpacked"
game="$unpacked/$name"

# The stand-in game: answers --help and --version as the game does (--version
# fails, as the dynamic loader would, when FAKE_NEEDS_RUNTIME is set and the
# C++ runtime folder is not in LD_LIBRARY_PATH), notes its working
# directory, arguments and LD_LIBRARY_PATH, and exits with FAKE_GAME_STATUS.
stand_in="$unpacked/stand-in"
cp -a -- "$game" "$stand_in"
cat >"$stand_in/lib/zarkovia" <<'GAME'
#!/bin/sh
case "${1:-}" in
    --help) echo "Usage: zarkovia [--window WIDTHxHEIGHT] [--fullscreen]"; exit 0 ;;
    --version)
        if [ -n "${FAKE_NEEDS_RUNTIME:-}" ]; then
            case ":${LD_LIBRARY_PATH:-}:" in
                *":$(dirname -- "$0")/runtime:"*) ;;
                *) echo "version \`GLIBCXX_3.4.30' not found" >&2; exit 1 ;;
            esac
        fi
        echo "zarkovia stand-in"
        exit 0
        ;;
esac
{ pwd; printf '%s\n' "$@"; echo "LD_LIBRARY_PATH=${LD_LIBRARY_PATH-unset}"; } >"$FAKE_GAME_LOG"
exit "${FAKE_GAME_STATUS:-0}"
GAME

# A fresh player per case: HOME and XDG_DATA_HOME in the scratch folder.
new_player()
{
    player="$scratch/player $1"
    rm -rf -- "$player"
    mkdir -p "$player/home" "$player/elsewhere"
    data_home="$player/data"
}

# as_player COMMAND [ARG...]: runs COMMAND from an unrelated folder with the
# player's HOME and XDG folders (none at all with no_home=1), no
# LD_LIBRARY_PATH, and the settings in $launch_env.
launch_env=()
no_home=0
as_player()
{
    local -a who=(HOME="$player/home" XDG_DATA_HOME="$data_home")
    ((no_home)) && who=(-u HOME -u XDG_DATA_HOME)
    (cd "$player/elsewhere" && env -u LD_LIBRARY_PATH "${who[@]}" XDG_CONFIG_HOME="$player/home/.config" \
        XDG_CACHE_HOME="$player/home/.cache" FAKE_GAME_LOG="$player/game.log" "${launch_env[@]}" "$@")
}

# launch COMMAND [ARG...]: as_player; sets $status, $out, $err and $game_log
# (empty if the game never started).
launch()
{
    rm -f -- "$player/game.log"
    status=0
    as_player "$@" >"$player/out" 2>"$player/err" || status=$?
    out=$(cat "$player/out")
    err=$(cat "$player/err")
    game_log=$(cat "$player/game.log" 2>/dev/null || true)
}

# --- the tarball ------------------------------------------------------------

layout_and_licences()
{
    local top
    top=$(tar -tzf "$tarball" | cut -d/ -f1 | sort -u)
    [[ "$top" == "$name" ]] || fail "the tarball's top folders are '$top', not just $name"
    [[ -x "$game/zarkovia" && "$(head -n 1 "$game/zarkovia")" == '#!/bin/sh' ]] || fail "no POSIX sh launcher zarkovia at the top"
    [[ -x "$game/lib/zarkovia" ]] || fail "no game lib/zarkovia"
    # SFML's key-symbol lookups reach the game's own XLookupKeysym first, which
    # notes where each key sits: without it, keys are taken by their US names.
    grep -qx XLookupKeysym <(nm -D --defined-only --format=just-symbols "$game/lib/zarkovia") ||
        fail "the game does not export XLookupKeysym to SFML"
    [[ -f "$game/share/zarkovia/Resources/res/Ship.dat" && ! -e "$game/share/zarkovia/Resources/Capture" ]] ||
        fail "share/zarkovia/Resources is not the game's data without a Capture folder"
    ls "$game"/source/openal-soft_*.orig.tar.gz >/dev/null 2>&1 || fail "no OpenAL Soft source in source/"
    local library file
    for library in "$game"/lib/*.so* "$game"/lib/runtime/*.so*; do
        file=${library#"$game"/}
        grep -qF -- "$file" "$game/README.txt" || fail "README.txt does not name $file and its licence"
        grep -qF -- "$file" "$game/licences/SOURCES.txt" || fail "licences/SOURCES.txt does not say where $file came from"
    done
    while read -r file; do
        [[ -s "$game/$file" ]] || fail "README.txt names $file, which is not in the folder"
    done < <(grep -oE 'licences/[A-Za-z0-9.+_-]+\.txt' "$game/README.txt" | grep -v PACKAGE | sort -u)
    [[ -s "$game/licences/ZARKOVIA.txt" && -d "$game/licences/common-licenses" ]] || fail "licences/ lacks ZARKOVIA's licence or the common licence texts"
}

check_tree_passes()
{
    local report
    report=$(bash "$check_tree" "$game" 2>&1) || fail "check_tree.sh refuses the tarball's folder: $report"
    grep -E '^glibc: the folder needs glibc 2\.(2[0-9]|3[0-5]) or newer$' <<<"$report" >/dev/null ||
        fail "check_tree.sh reports no glibc of 2.35 or older: $(grep '^glibc' <<<"$report" | tail -n 1)"
    grep '^glibc: the folder' <<<"$report"
}

# Each broken copy of the folder is refused, with the fault named.
check_tree_refuses_broken_folders()
{
    local broken="$scratch/broken" case expected report
    for case in unlisted-library missing-library newer-glibc unstripped no-runpath; do
        rm -rf -- "$broken"
        cp -a -- "$game" "$broken"
        case $case in
            unlisted-library)
                patchelf --add-needed libunheardof.so.3 "$broken/lib/libogg.so.0"
                expected="lib/libogg.so.0 needs libunheardof.so.3" ;;
            missing-library)
                rm -- "$broken/lib/libFLAC.so.12"
                expected="needs libFLAC.so.12" ;;
            newer-glibc)
                # The system's own copy, which asks glibc for 2.36 (Debian 12's).
                cp -L -- "$(ldconfig -p | awk '/libstdc\+\+\.so\.6 .*x86-64/ { print $NF; exit }')" \
                    "$broken/lib/runtime/libstdc++.so.6"
                expected="lib/runtime/libstdc++.so.6 needs glibc 2.36" ;;
            unstripped)
                echo debug >"$scratch/debug-section"
                objcopy --add-section .debug_info="$scratch/debug-section" "$broken/lib/libogg.so.0"
                expected="lib/libogg.so.0 is not stripped" ;;
            no-runpath)
                patchelf --remove-rpath "$broken/lib/libsfml-audio.so.2.5"
                expected="lib/libsfml-audio.so.2.5 has the run path ''" ;;
        esac
        if report=$(bash "$check_tree" "$broken" 2>&1); then
            fail "$case: check_tree.sh accepted the folder"
        elif ! grep -qF -- "$expected" <<<"$report"; then
            fail "$case: check_tree.sh did not say '$expected': $(grep PROBLEM <<<"$report" | head -n 3)"
        fi
    done
}

real_game_answers()
{
    new_player real
    local version=${name#zarkovia-}
    launch "$game/zarkovia" --version
    [[ $status -eq 0 && "$out" == "zarkovia ${version%-linux-x86_64}" ]] ||
        fail "the real game's --version said '$out' ($status): $err"
    [[ ! -e "$data_home" ]] || fail "--version made the game folder"
}

# --- the launcher -----------------------------------------------------------

plays_in_the_players_folder()
{
    new_player folder
    launch_env=(FAKE_GAME_STATUS=5)
    launch "$stand_in/zarkovia" --window 1280x720 "two words"
    local folder="$data_home/zarkovia" data
    data=$(cd -P -- "$stand_in/share/zarkovia/Resources" && pwd -P)
    [[ $status -eq 5 ]] || fail "the game's exit status 5 came back as $status ($err)"
    [[ "$(sed -n 1,3p <<<"$game_log")" == "$folder"$'\n--window\n1280x720' && "$(sed -n 4p <<<"$game_log")" == "two words" ]] ||
        fail "the game did not run in $folder with the options: '$game_log'"
    [[ "$(readlink -- "$folder/Resources/res/Ship.dat")" == "$data/res/Ship.dat" ]] ||
        fail "Resources/res/Ship.dat does not lead into the unpacked folder: $(readlink -- "$folder/Resources/res/Ship.dat")"
    [[ -d "$folder/Resources/Capture" && ! -L "$folder/Resources/Capture" ]] || fail "Resources/Capture is not a real folder"
    launch_env=()
}

# The system's C++ runtime unless the game cannot start with it; a player's
# own LD_LIBRARY_PATH is kept behind the game's.
runtime_choice()
{
    new_player runtime
    local runtime="$stand_in/lib/runtime" needs given expected
    while IFS='|' read -r needs given expected; do
        launch_env=()
        [[ -n "$needs" ]] && launch_env+=(FAKE_NEEDS_RUNTIME=1)
        [[ "$given" != unset ]] && launch_env+=(LD_LIBRARY_PATH="$given")
        expected=${expected//RUNTIME/$runtime}
        launch "$stand_in/zarkovia"
        [[ $status -eq 0 && "$(tail -n 1 <<<"$game_log")" == "LD_LIBRARY_PATH=$expected" ]] ||
            fail "needs runtime '${needs:-no}', LD_LIBRARY_PATH '$given': the game got '$(tail -n 1 <<<"$game_log")' ($status, $err)"
    done <<'CASES'
|unset|unset
|/opt/mine|/opt/mine
yes|unset|RUNTIME
yes|/opt/mine|RUNTIME:/opt/mine
CASES
    launch_env=()
}

desktop_entry_installs_starts_and_goes()
{
    new_player desktop
    local entry="$data_home/applications/$app_id.desktop" size
    launch "$stand_in/zarkovia" install-desktop-entry
    [[ $status -eq 0 && -f "$entry" ]] || { fail "install-desktop-entry: status $status, $err"; return; }
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
    for size in 32 48 64 128 256; do
        cmp -s "$stand_in/share/icons/hicolor/${size}x$size/apps/$app_id.png" \
            "$data_home/icons/hicolor/${size}x$size/apps/$app_id.png" || fail "no ${size}x$size icon"
    done
    grep -qxF 'TryExec='"${stand_in//\\/\\\\}/zarkovia" "$entry" || fail "TryExec does not name the launcher: $(grep TryExec "$entry")"
    [[ ! -e "$player/game.log" ]] || fail "install-desktop-entry started the game"

    # Started the way a desktop does (GLib's launcher), the entry runs the
    # launcher, which runs the game in the player's folder.
    rm -f -- "$player/game.log"
    as_player gio launch "$entry" || fail "gio launch failed"
    local deadline=$((SECONDS + 30))
    until [[ -s "$player/game.log" ]] || ((SECONDS >= deadline)); do sleep 0.1; done
    [[ "$(head -n 1 "$player/game.log" 2>/dev/null)" == "$data_home/zarkovia" ]] ||
        fail "the desktop entry did not start the game in the player's folder: '$(cat "$player/game.log" 2>/dev/null)'"

    launch "$stand_in/zarkovia" install-desktop-entry
    [[ $status -eq 0 ]] || fail "a second install-desktop-entry failed: $err"
    launch "$stand_in/zarkovia" remove-desktop-entry
    [[ $status -eq 0 && ! -e "$entry" && -z "$(find "$data_home/icons" -name "$app_id.png")" ]] ||
        fail "remove-desktop-entry left something: status $status, $err, $(find "$data_home" -name "$app_id*")"
    launch "$stand_in/zarkovia" remove-desktop-entry
    [[ $status -eq 0 && "$out" == *"nothing to remove"* ]] || fail "a second remove-desktop-entry: status $status, '$out' $err"
}

# Another installation's entry of the same name (cmake --install into
# ~/.local) is neither replaced nor removed.
another_entry_is_left_alone()
{
    new_player other
    local entry="$data_home/applications/$app_id.desktop" action
    mkdir -p "$data_home/applications"
    printf '[Desktop Entry]\nType=Application\nName=ZARKOVIA\nExec=zarkovia\n' >"$entry"
    cp -- "$entry" "$player/before"
    for action in install-desktop-entry remove-desktop-entry; do
        launch "$stand_in/zarkovia" "$action"
        [[ $status -eq 1 && "$err" == *"another installation's desktop entry"* ]] || fail "$action: status $status, '$err'"
        cmp -s "$entry" "$player/before" || fail "$action changed the other entry"
    done
}

# Places the launcher cannot work from, and commands it cannot run, end in
# one line and a status that says so, before the game starts.
refusals()
{
    local where command status_expected words moved
    while IFS='|' read -r where command status_expected words; do
        new_player refusal
        moved=$stand_in
        if [[ -n "$where" ]]; then
            moved="$scratch/$where"
            rm -rf -- "$moved"
            mkdir -p -- "$(dirname -- "$moved")"
            cp -a -- "$stand_in" "$moved"
        fi
        no_home=0
        [[ "$command" == no-home* ]] && no_home=1
        # shellcheck disable=SC2086  # the command's words
        launch "$moved/zarkovia" ${command#no-home}
        [[ $status -eq $status_expected && "$err" == *"$words"* && -z "$game_log" ]] ||
            fail "'$where' '$command': status $status (not $status_expected), '$err'"
        [[ -z "$where" ]] || rm -rf -- "$moved"
    done <<'CASES'
with: colon/game|--window 800x600|1|has a colon
with % percent/game|install-desktop-entry|1|or a %
|install-desktop-entry now|2|takes no arguments
|no-home install-desktop-entry|1|neither XDG_DATA_HOME nor HOME
|no-home|1|neither XDG_DATA_HOME nor HOME
CASES
    no_home=0
}

help_names_the_readme_and_touches_nothing()
{
    new_player help
    launch "$stand_in/zarkovia" --help
    [[ $status -eq 0 && "$out" == "Usage: zarkovia"* && "$out" == *README.txt* && "$out" == *install-desktop-entry* ]] ||
        fail "--help said '$out' ($status)"
    [[ ! -e "$data_home" && -z "$game_log" ]] || fail "--help made the game folder or started the game"
}

run_cases layout_and_licences check_tree_passes check_tree_refuses_broken_folders real_game_answers \
    plays_in_the_players_folder runtime_choice desktop_entry_installs_starts_and_goes \
    another_entry_is_left_alone refusals help_names_the_readme_and_touches_nothing
