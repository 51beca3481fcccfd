#!/usr/bin/env bash
# A ship modifier file with health 0: the game is over from its first step.
# The screen is black with the red "Game Over!" and the home button, which
# lights up green under the pointer; C captures that display. Clicking the
# home button returns to the main menu with its music.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"

prepare_workdir
replace_file Resources/Data/playerData.vexamod $'4.05\n10\n0\n100\n'
record_sound
start_game
start_game_over
shot=$(screenshot game_over)
log "red title pixels: $(red_pixels "$shot" 760 480 400 120)"
# The music plays on in game over.
assert_sound 0.5 above "$AUDIBLE"

press_key c
capture=$(await_capture 0)
assert_jpeg_1920x1080 "$capture"
is_game_over "$capture" 12 || fail "capture 0 does not show the game-over display"

move "${GAMEOVER_HOME_BUTTON[@]}"
await_screen home_lit "the home button did not light up under the pointer" is_game_over_home_lit >/dev/null

click "${GAMEOVER_HOME_BUTTON[@]}"
wait_for_menu
settle_sound
assert_sound 0.5 above "$AUDIBLE"

send_close
expect_exit 0
