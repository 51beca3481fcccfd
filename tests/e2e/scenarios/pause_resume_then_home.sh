#!/usr/bin/env bash
# The player pauses with P: the pause screen shows the menu backdrop with the
# pause and home buttons, the one under the pointer lit green, and the music
# plays on. The pause button takes the player back into the game; P again and
# the home button lead to the main menu, whose music starts again.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"

prepare_workdir
record_sound
start_game
start_playing

press_key p
await_screen paused "P did not show the pause screen" is_pause_on >/dev/null
settle_sound
assert_sound 0.5 above "$AUDIBLE"

move "${PAUSE_BUTTON[@]}"
await_screen pause_lit "the pause button did not light up under the pointer" is_pause_with_pause_lit >/dev/null
move "${PAUSE_HOME_BUTTON[@]}"
await_screen home_lit "the home button did not light up under the pointer" is_pause_with_home_lit >/dev/null

click "${PAUSE_BUTTON[@]}"
move 5 1075
await_screen resumed "the pause button did not resume the game" in_game >/dev/null

press_key p
await_screen paused_again "P did not pause the game a second time" is_pause_on >/dev/null
click "${PAUSE_HOME_BUTTON[@]}"
wait_for_menu
settle_sound
assert_sound 0.5 above "$AUDIBLE"

send_close
expect_exit 0
