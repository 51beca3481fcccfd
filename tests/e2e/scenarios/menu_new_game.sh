#!/usr/bin/env bash
# "New Game" leads to the black new-game screen while the music plays on;
# Escape there ends the game with exit code 0.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"

prepare_workdir
record_sound
start_game
find_window
wait_for_menu

click_item newgame
await_screen new_game "the screen did not turn black after clicking New Game" is_black >/dev/null
assert_sound 0.5 above "$AUDIBLE"
log "music RMS on the new-game screen: $(sound_rms 0.5)"

press_key Escape
expect_exit 0
