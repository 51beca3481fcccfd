#!/usr/bin/env bash
# No sound device at all (OpenAL finds no driver): the game says so on its
# error stream and is played all the same, in silence: the options screen's
# music switch, a game with shots, the pause screen and its way home, a game
# over (a modifier file with health 0) and home again, then QUIT, exit 0.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_robust.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_robust.sh"

robust_case "no sound device: menu, options, game, pause, game over, quit"
# What ALSOFT_DRIVERS=bogus does, through the configuration file start_game
# hands to OpenAL.
ALSOFT_CONFIG="$WORKDIR/alsoft-no-device.conf"
printf '[general]\ndrivers = bogus\n' >"$ALSOFT_CONFIG"
start_game
find_window
wait_for_menu

open_options options >/dev/null
toggle_music
let_game_see "the click on the options text"
press_key Escape
wait_for_menu

start_playing
key_down space
hold_key d 0.7
hold_key a 0.7
key_up space
home_through_pause

# The next ship is built from a modifier file with health 0.
replace_file Resources/Data/playerData.vexamod $'4.05\n10\n0\n0\n'
start_game_over
click "${GAMEOVER_HOME_BUTTON[@]}"
wait_for_menu

click_item quit
expect_exit 0
says_on_stderr 'Failed to open the audio device'
# Music opened without a device streams from a thread that spins, writing an
# error line per turn: hundreds of megabytes in a minute. The game opens none,
# and its error stream stays as short as with a device (about 100 KB).
errorBytes=$(stat -c %s "$GAME_STDERR")
log "the game wrote $errorBytes bytes to its error stream"
assert_compare "bytes on the game's error stream" "$errorBytes" "<" 1048576
robust_done "silent all through, exit 0"
