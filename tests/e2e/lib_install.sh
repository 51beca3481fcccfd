# shellcheck shell=bash disable=SC2034  # the variables are for the scenarios
# Helpers for the scenarios of an installed game: install the build into a
# prefix of the scenario's own and start it the way a player's desktop does,
# through the launcher, from a folder that has nothing to do with the game.
# Source after lib.sh.
#
# The build folder is the one holding $ZARKOVIA_EXE (CTest passes the
# executable at the top of the build), or $ZARKOVIA_BUILD_DIR.

INSTALL_PREFIX=""
PLAYER_HOME="$E2E_ARTEFACTS/player home"
PLAYER_DATA_HOME="$E2E_ARTEFACTS/player data"
# The game folder the launcher makes: the game's working directory. lib.sh's
# $WORKDIR points there, so capture_file and the core dump check look there.
PLAYER_GAME_FOLDER="$PLAYER_DATA_HOME/zarkovia"
WORKDIR="$PLAYER_GAME_FOLDER"

# install_game PREFIX: cmake --install of the build into PREFIX
install_game()
{
    local build="${ZARKOVIA_BUILD_DIR:-$(dirname "${ZARKOVIA_EXE:-}")}"
    [[ -f "$build/CMakeCache.txt" ]] || fail "no build folder at '$build': set ZARKOVIA_BUILD_DIR"
    INSTALL_PREFIX="$1"
    rm -rf -- "$INSTALL_PREFIX"
    cmake --install "$build" --prefix "$INSTALL_PREFIX" >"$E2E_ARTEFACTS/install.log" 2>&1 ||
        fail "cmake --install failed: $(tail -n 5 "$E2E_ARTEFACTS/install.log")"
    [[ -x "$INSTALL_PREFIX/bin/zarkovia" ]] || fail "the install has no launcher bin/zarkovia"
    log "installed into $INSTALL_PREFIX"
}

# move_installation NEW-PREFIX: the whole installed tree moves, as a package
# upgrade to another prefix or a player's copy would place it
move_installation()
{
    rm -rf -- "$1"
    mv -- "$INSTALL_PREFIX" "$1"
    INSTALL_PREFIX="$1"
    log "installation moved to $INSTALL_PREFIX"
}

# start_launcher: runs $INSTALL_PREFIX/bin/zarkovia in an unrelated folder,
# with HOME and XDG_DATA_HOME of the scenario's player, like start_game (own
# display, null audio, no root powers over file modes). The launcher replaces
# itself with the game, so $GAME_PID is the game's.
start_launcher()
{
    [[ -n "$INSTALL_PREFIX" ]] || fail "start_launcher before install_game"
    game_running && fail "start_launcher: the game is already running (pid $GAME_PID)"
    start_display
    local elsewhere="$E2E_ARTEFACTS/elsewhere"
    mkdir -p "$elsewhere" "$PLAYER_HOME"
    # The frame log, as start_game has it (the launcher passes it on).
    [[ -n "$FRAME_LOG" || -z "${ZARKOVIA_FRAME_LOG_LIBRARY:-}" ]] || log_frames
    [[ -z "$FRAME_LOG" ]] || : >"$FRAME_LOG"
    local -a preload
    mapfile -t preload < <(preload_settings)
    local -a cap capped
    mapfile -t cap < <(frame_cap)
    mapfile -t capped < <(frame_cap_settings)
    launch_as_player "$elsewhere" env -u ALSOFT_CONF LP_NUM_THREADS=1 ALSOFT_DRIVERS=null "${preload[@]}" "${GAME_ENV[@]}" \
        "${capped[@]}" HOME="$PLAYER_HOME" XDG_DATA_HOME="$PLAYER_DATA_HOME" "$INSTALL_PREFIX/bin/zarkovia" "${cap[@]}"
    log "launcher started, pid $GAME_PID, from $elsewhere"
}

# assert_game_folder_links_to PREFIX: every installed data file has its link
# in the player's game folder, and Capture/ is a real folder
assert_game_folder_links_to()
{
    local data relative
    data="$(cd -P -- "$1" && pwd -P)/share/zarkovia/Resources"
    while IFS= read -r relative; do
        relative=${relative#./}
        [[ "$(readlink -- "$PLAYER_GAME_FOLDER/Resources/$relative")" == "$data/$relative" ]] ||
            fail "Resources/$relative in the game folder does not lead to $data/$relative"
    done < <(cd "$data" && find . -type f)
    [[ -d "$PLAYER_GAME_FOLDER/Resources/Capture" && ! -L "$PLAYER_GAME_FOLDER/Resources/Capture" ]] ||
        fail "Resources/Capture in the game folder is not a real folder"
}
