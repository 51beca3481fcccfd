#!/usr/bin/env bash
# A ship modifier file saved with a byte-order mark, health -5 and boost
# energy -3: read without a warning, and the game is over from its first
# step, as with health 0. P does not pause the game-over display, the home
# button lights up under the pointer, and clicking it returns to the menu.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"

prepare_workdir
replace_file_bytes Resources/Data/playerData.vexamod '\xef\xbb\xbf4.05\n10\n-5\n-3\n'
start_game
start_game_over

press_key p
let_game_see "P on the game-over display"
is_game_over "$(screenshot after_p)" || fail "P left the game-over display"

move "${GAMEOVER_HOME_BUTTON[@]}"
await_screen home_lit "the home button did not light up under the pointer" is_game_over_home_lit >/dev/null
click "${GAMEOVER_HOME_BUTTON[@]}"
wait_for_menu
assert_eq "warnings from the game" 0 "$(grep -c 'VexaLogger: ' "$GAME_STDOUT" || true)"

send_close
expect_exit 0
