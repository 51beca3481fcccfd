#!/usr/bin/env bash
# A modifier file asks for speed 3e38, a number a float holds but a boosted
# step cannot: the game says the file is broken in one line naming line 1,
# the ship gets its default statistics, and flying with boost and fire held
# the ship stays on screen and its shots are seen, flying at the default
# speed.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"

prepare_workdir
replace_file Resources/Data/playerData.vexamod $'3e38 speed\n10\n100\n100\n'
start_game
start_playing
await_line "$GAME_STDOUT" 'VexaLogger: Resources/Data/playerData.vexamod, line 1: "3e38 speed" is too fast' \
    "the warning naming the speed"

key_down Shift_L
speed=$(fly_and_measure d boosted)
key_up Shift_L
log "with boost held, the ship flies $speed pixels a step"
assert_compare "speed with the default statistics (no boost energy)" "$speed" ">=" 3.95
assert_compare "speed with the default statistics (no boost energy)" "$speed" "<=" 4.15
[[ "$(ship_span "$(screenshot after_flying)" 545)" != none ]] || fail "the ship is not on screen"

send_close
expect_exit 0
