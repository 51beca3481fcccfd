#!/usr/bin/env bash
# The installed launcher, with a stand-in for the game that records where it
# was started: the player's game folder, its links, its Capture/ folder, and
# what happens to them at the next start after an upgrade or a move.
#
#   launcher_test.sh BUILD-DIR
set -euo pipefail

build=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zarkovia-launcher.XXXXXX")
trap 'chmod -R u+rwX "$scratch" 2>/dev/null; rm -rf -- "$scratch"' EXIT

# Spaces on purpose: the data file names have them, and so may players' folders.
installed="$scratch/pre fix"
cmake --install "$build" --prefix "$installed" >"$scratch/install.log" ||
    { cat "$scratch/install.log" >&2; exit 1; }

# The stand-in game: answers --help and --version as the game does, notes
# its working directory and arguments, may write a capture, and exits with
# the status it is told.
cat >"$installed/libexec/zarkovia/zarkovia" <<'GAME'
#!/bin/sh
case "${1:-}" in
    --help) echo "Usage: zarkovia [--window WIDTHxHEIGHT] [--fullscreen]"; exit 0 ;;
    --version) echo "zarkovia stand-in"; exit 0 ;;
esac
{ pwd; printf '%s\n' "$@"; } >"$FAKE_GAME_LOG"
if [ -n "${FAKE_GAME_CAPTURE:-}" ]; then printf '%s' "$FAKE_GAME_CAPTURE" >Resources/Capture/Capture0.jpg; fi
exit "${FAKE_GAME_STATUS:-0}"
GAME
chmod +x "$installed/libexec/zarkovia/zarkovia"
pristine="$scratch/pristine"
cp -a -- "$installed" "$pristine"

# shellcheck source=SCRIPTDIR/cases.sh
source "$(dirname "$0")/cases.sh"

# A fresh player per case: HOME, an unrelated working directory, no XDG_DATA_HOME.
new_player()
{
    player="$scratch/player $1"
    rm -rf -- "$player"
    mkdir -p "$player/home" "$player/elsewhere"
    rm -rf -- "$installed"
    cp -a -- "$pristine" "$installed"
}

# launch PREFIX [ARG...]: runs PREFIX/bin/zarkovia from an unrelated folder,
# with HOME in the player's folder and $launch_env (env's -u options first);
# sets $status, $out, $err and $game_log (empty if the game never started).
launch()
{
    local prefix=$1
    shift
    launch_command "$prefix/bin/zarkovia" "$@"
}

# launch_command COMMAND [ARG...]: the same for a link or a name in PATH
launch_command()
{
    rm -f "$player/game.log"
    status=0
    (cd "$player/elsewhere" && env "${launch_env[@]}" HOME="$player/home" FAKE_GAME_LOG="$player/game.log" \
        "$@") >"$player/out" 2>"$player/err" || status=$?
    out=$(cat "$player/out")
    err=$(cat "$player/err")
    game_log=$(cat "$player/game.log" 2>/dev/null || true)
}
launch_env=()

data_of() { echo "$(cd -P -- "$1" && pwd -P)/share/zarkovia/Resources"; }

# every_file_linked GAME-FOLDER PREFIX: each installed data file has its link
every_file_linked()
{
    local data relative
    data=$(data_of "$2")
    while IFS= read -r relative; do
        relative=${relative#./}
        if [[ ! -L "$1/Resources/$relative" ]]; then
            fail "Resources/$relative is not a link"
        elif [[ "$(readlink -- "$1/Resources/$relative")" != "$data/$relative" ]]; then
            fail "Resources/$relative leads to $(readlink -- "$1/Resources/$relative"), not $data/$relative"
        fi
    done < <(cd "$data" && find . -type f -o -type l)
}

capture_is_real_folder()
{
    [[ -d "$1/Resources/Capture" && ! -L "$1/Resources/Capture" ]] || fail "Resources/Capture is not a real folder"
}

# --- cases ------------------------------------------------------------------

first_start_makes_the_game_folder()
{
    new_player first
    launch_env=(XDG_DATA_HOME="$player/my data" FAKE_GAME_STATUS=7)
    launch "$installed" one "two words"
    local folder="$player/my data/zarkovia"
    [[ $status -eq 7 ]] || fail "the game's exit status 7 came back as $status"
    [[ "$game_log" == "$folder"$'\n'one$'\n'"two words" ]] ||
        fail "the game did not run in $folder with the arguments: got '$game_log'"
    every_file_linked "$folder" "$installed"
    capture_is_real_folder "$folder"
    [[ -z "$err" ]] || fail "the launcher said something: $err"
}

xdg_data_home_falls_back_to_the_home_folder()
{
    local value
    for value in unset "" "relative/data"; do
        new_player "fallback"
        if [[ "$value" == unset ]]; then launch_env=(-u XDG_DATA_HOME); else launch_env=(XDG_DATA_HOME="$value"); fi
        launch "$installed"
        [[ "$game_log" == "$player/home/.local/share/zarkovia" ]] ||
            fail "XDG_DATA_HOME '$value': the game ran in '$game_log'"
        [[ ! -e "$player/elsewhere/relative" ]] || fail "a relative XDG_DATA_HOME made a folder in the working directory"
    done
}

no_home_is_an_error()
{
    new_player nohome
    # launch always sets HOME, so this one runs by hand.
    status=0
    (cd "$player/elsewhere" && env -u HOME -u XDG_DATA_HOME FAKE_GAME_LOG="$player/game.log" \
        "$installed/bin/zarkovia") >"$player/out" 2>"$player/err" || status=$?
    [[ $status -eq 1 ]] || fail "exit status $status without HOME"
    grep -q 'XDG_DATA_HOME nor HOME' "$player/err" || fail "no word about HOME: $(cat "$player/err")"
    [[ ! -e "$player/game.log" ]] || fail "the game started without a game folder"
}

# The player has a capture, a ship of their own, a link of their own and a
# folder of their own; then the installation moves (or a second one is made
# beside it) with one data file more and one less.
upgrade_refreshes_links_and_keeps_the_players_files()
{
    local how
    for how in move copy; do
        new_player "upgrade $how"
        launch_env=(XDG_DATA_HOME="$player/data" FAKE_GAME_CAPTURE="first game")
        launch "$installed"
        local folder="$player/data/zarkovia"
        [[ "$(cat "$folder/Resources/Capture/Capture0.jpg" 2>/dev/null)" == "first game" ]] ||
            fail "the game could not write its capture"
        rm "$folder/Resources/Data/playerData.vexamod"
        printf '9.5\n10\n100\n0\n' >"$folder/Resources/Data/playerData.vexamod"
        mkdir -p "$player/home/mods"
        echo "my own" >"$player/home/mods/Bullet.dat"
        ln -sfn "$player/home/mods/Bullet.dat" "$folder/Resources/res/Bullet.dat"
        echo "note" >"$folder/Resources/Capture/notes.txt"

        local upgraded="$scratch/upgraded $how"
        rm -rf -- "$upgraded"
        if [[ $how == move ]]; then mv -- "$installed" "$upgraded"; else cp -a -- "$installed" "$upgraded"; fi
        echo new >"$upgraded/share/zarkovia/Resources/res/New Thing.dat"
        rm "$upgraded/share/zarkovia/Resources/sound/Rock Break.wav"
        launch_env=(XDG_DATA_HOME="$player/data")
        launch "$upgraded"

        [[ $status -eq 0 ]] || fail "$how: the launcher failed: $err"
        local data
        data=$(data_of "$upgraded")
        [[ "$(readlink -- "$folder/Resources/res/Ship.dat")" == "$data/res/Ship.dat" ]] ||
            fail "$how: Ship.dat still leads to $(readlink -- "$folder/Resources/res/Ship.dat")"
        [[ "$(readlink -- "$folder/Resources/res/New Thing.dat")" == "$data/res/New Thing.dat" ]] ||
            fail "$how: the new data file has no link"
        [[ ! -e "$folder/Resources/sound/Rock Break.wav" && ! -L "$folder/Resources/sound/Rock Break.wav" ]] ||
            fail "$how: the link to the removed file is still there"
        [[ "$(cat "$folder/Resources/Data/playerData.vexamod")" == $'9.5\n10\n100\n0' &&
            ! -L "$folder/Resources/Data/playerData.vexamod" ]] || fail "$how: the player's ship file was replaced"
        [[ "$(readlink -- "$folder/Resources/res/Bullet.dat")" == "$player/home/mods/Bullet.dat" ]] ||
            fail "$how: the player's own link was replaced"
        [[ "$(cat "$folder/Resources/Capture/Capture0.jpg")" == "first game" &&
            "$(cat "$folder/Resources/Capture/notes.txt")" == note ]] || fail "$how: the captures changed"
        capture_is_real_folder "$folder"
        rm -rf -- "$upgraded"
    done
}

a_link_to_nowhere_is_replaced()
{
    new_player dangling
    local folder="$player/home/.local/share/zarkovia"
    mkdir -p "$folder/Resources/res" "$folder/Resources/Data"
    ln -s "/nowhere/at/all/Ship.dat" "$folder/Resources/res/Ship.dat"
    ln -s "/nowhere/at/all/Old.dat" "$folder/Resources/res/Old.dat"
    launch_env=(-u XDG_DATA_HOME)
    launch "$installed"
    [[ "$(readlink -- "$folder/Resources/res/Ship.dat")" == "$(data_of "$installed")/res/Ship.dat" ]] ||
        fail "the dangling Ship.dat link was kept"
    [[ ! -L "$folder/Resources/res/Old.dat" ]] || fail "a dangling link of no installed file was kept"
}

a_folder_of_the_players_own_is_left_alone()
{
    new_player ownfolder
    local folder="$player/home/.local/share/zarkovia"
    mkdir -p "$folder/Resources" "$player/home/my sounds"
    echo mine >"$player/home/my sounds/marovine.ogg"
    ln -s "$player/home/my sounds" "$folder/Resources/sound"
    launch_env=(-u XDG_DATA_HOME)
    launch "$installed"
    [[ $status -eq 0 ]] || fail "the launcher failed: $err"
    [[ "$(ls "$player/home/my sounds")" == marovine.ogg ]] ||
        fail "the launcher wrote into the player's folder: $(ls "$player/home/my sounds")"
    [[ -L "$folder/Resources/res/Ship.dat" ]] || fail "the other data were not linked"
}

found_through_a_link_and_through_path()
{
    new_player found
    mkdir -p "$player/home/bin"
    ln -s "$installed/bin/zarkovia" "$player/home/bin/zarkovia"
    launch_env=(-u XDG_DATA_HOME)
    launch_command "$player/home/bin/zarkovia"
    [[ $status -eq 0 && -n "$game_log" ]] || fail "through a link: status $status, $err"
    launch_env=(-u XDG_DATA_HOME PATH="$player/home/bin:$PATH")
    launch_command zarkovia
    [[ $status -eq 0 && -n "$game_log" ]] || fail "through PATH: status $status, $err"
    every_file_linked "$player/home/.local/share/zarkovia" "$installed"
}

help_and_version_touch_nothing()
{
    new_player info
    launch_env=(-u XDG_DATA_HOME)
    launch "$installed" --version
    [[ $status -eq 0 && "$out" == "zarkovia stand-in" ]] || fail "--version said '$out' ($status)"
    launch "$installed" --help
    [[ $status -eq 0 && "$out" == "Usage: zarkovia [--window"* && "$out" == *XDG_DATA_HOME* &&
        "$out" == *zarkovia\(6\)* ]] || fail "--help said '$out'"
    [[ ! -e "$player/home/.local" && -z "$game_log" ]] || fail "--help or --version started something"
}

# The player's choice of window reaches the game as it was given.
options_reach_the_game()
{
    new_player options
    launch_env=(-u XDG_DATA_HOME)
    launch "$installed" --window 1280x720 --fullscreen
    [[ $status -eq 0 && "$game_log" == *$'\n--window\n1280x720\n--fullscreen' ]] ||
        fail "the game got '$game_log' ($status, $err)"
}

# A packaged game's fonts are links to the font packages' files.
installed_links_are_linked_too()
{
    new_player fontlinks
    local data fonts="$scratch/font package"
    data=$(data_of "$installed")
    mkdir -p "$fonts"
    mv -- "$data/fonts/ALGER.ttf" "$fonts/OldStandard-Bold.ttf"
    ln -s "$fonts/OldStandard-Bold.ttf" "$data/fonts/ALGER.ttf"
    launch_env=(-u XDG_DATA_HOME)
    launch "$installed"
    local folder="$player/home/.local/share/zarkovia"
    [[ $status -eq 0 ]] || fail "the launcher failed: $err"
    every_file_linked "$folder" "$installed"
    cmp -s "$folder/Resources/fonts/ALGER.ttf" "$fonts/OldStandard-Bold.ttf" ||
        fail "fonts/ALGER.ttf does not lead to the font package's file"
}

broken_places_are_reported()
{
    new_player capturelink
    local folder="$player/home/.local/share/zarkovia"
    mkdir -p "$folder/Resources"
    ln -s "$player/home/gone" "$folder/Resources/Capture"
    launch_env=(-u XDG_DATA_HOME)
    launch "$installed"
    [[ $status -eq 1 && "$err" == *Capture* && -z "$game_log" ]] ||
        fail "a Capture link to nowhere: status $status, '$err'"

    new_player nogame
    rm "$installed/libexec/zarkovia/zarkovia"
    launch "$installed"
    [[ $status -eq 1 && "$err" == *"not installed"* ]] || fail "no game: status $status, '$err'"
}

run_cases first_start_makes_the_game_folder xdg_data_home_falls_back_to_the_home_folder no_home_is_an_error \
    upgrade_refreshes_links_and_keeps_the_players_files a_link_to_nowhere_is_replaced \
    a_folder_of_the_players_own_is_left_alone found_through_a_link_and_through_path \
    help_and_version_touch_nothing options_reach_the_game installed_links_are_linked_too \
    broken_places_are_reported
