#!/usr/bin/env bash
# The pointer stays out of the way of a ship flown with the keys: it hides
# over the game screen at a key press and shows again the moment the mouse
# moves; the pause screen, which is worked with the mouse, shows it at once.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_keyboard.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_keyboard.sh"

prepare_workdir
replace_file Resources/Data/playerData.vexamod $'4.05\n10\n1000000\n0\n'
remove_file Resources/Data/controls.txt
start_game
start_playing

move 960 300
await_pointer shown "the pointer does not show over the game before a key is pressed"
press_key d
await_pointer hidden "the pointer still shows over the game after a key press"
move 980 320
await_pointer shown "the pointer did not show again when the mouse moved"
press_key a
await_pointer hidden "the pointer did not hide at the next key press"

# P is a key too; the pause screen brings the pointer back without a move.
press_key p
await_screen paused "P did not show the pause screen" is_pause_on >/dev/null
await_pointer shown "the pointer does not show on the pause screen"

send_close
expect_exit 0
