#!/usr/bin/env bash
# The game stalls (stopped with SIGSTOP) while the player makes a short click,
# then goes on: it finds the press and the release waiting together, and the
# click still takes effect where it was made. Options opens, the music text
# toggles, the play button starts a game, the pause screen's button resumes it.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_screen.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_screen.sh"
# shellcheck source=SCRIPTDIR/../lib_input.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_input.sh"

prepare_workdir
start_game
find_window
wait_for_menu

# shellcheck disable=SC2086
stalled_click ${MENU_ITEM_CLICK[options]}
await_screen options "a stalled click on Options did not open the options screen" is_options_on >/dev/null
on=$(settled_options options_settled)

# shellcheck disable=SC2086
stalled_click $OPTIONS_TEXT_CLICK
not_on() { ! shows_text_of "$on" "$1"; }
off=$(await_screen music_off "a stalled click on the music text did not toggle it" not_on)
is_options_on "$off" || fail "the options screen left after a click on its text"

press_key Escape
wait_for_menu

stalled_click "${GAME_PLAY_BUTTON[@]}"
move 5 1075
await_screen playing "a stalled click on the play button did not start a game" in_game >/dev/null

press_key p
await_screen paused "P did not open the pause screen" is_pause_on >/dev/null
stalled_click "${PAUSE_BUTTON[@]}"
move 5 1075
await_screen resumed "a stalled click on the pause screen's button did not resume the game" in_game >/dev/null

send_close
expect_exit 0
