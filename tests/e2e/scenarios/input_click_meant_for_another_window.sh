#!/usr/bin/env bash
# Another program's window lies over the game's QUIT, and later over the
# pause screen's resume button. The player presses the button on that window,
# and the keyboard goes to it, as a click-to-focus window manager would do:
# that is no click on the game. The game neither quits nor resumes.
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

# press_on_other X Y: with the keyboard on the game, a press on the other
# program's window at (X, Y), the keyboard moving to that window while the
# button is down, held for half a second of play (the waits end early if
# the press ended the game: the scenario says so after)
press_on_other()
{
    xdotool windowfocus --sync "$GAME_WINDOW"
    let_game_see "the keyboard on the game"
    move "$1" "$2"
    mouse_down 1
    xdotool windowfocus --sync "$OTHER_WINDOW"
    await "the button held on the other program's window" played_or_ended "$(frame_count)" 0.5
    mouse_up 1
    await "the button let go on the other program's window" taken_or_ended "$(frame_count)"
}
played_or_ended() { game_running || return 0; played_since "$@"; }

prepare_workdir
start_game
find_window
wait_for_menu

read -r qx qy <<<"${MENU_ITEM_CLICK[quit]}"
other_program $((qx - 150)) $((qy - 50)) 300 100
press_on_other "$qx" "$qy"
game_running || fail "a press on another program's window over QUIT quit the game (exit $(cat "$E2E_ARTEFACTS/game.status"))"
close_other_program
xdotool windowfocus --sync "$GAME_WINDOW"
wait_for_menu

start_playing
press_key p
await_screen paused "P did not open the pause screen" is_pause_on >/dev/null
other_program $((PAUSE_BUTTON[0] - 150)) $((PAUSE_BUTTON[1] - 50)) 300 100
press_on_other "${PAUSE_BUTTON[@]}"
close_other_program
move 5 1075
let_game_see "the pointer moved off the other program"
is_pause_on "$(screenshot still_paused)" ||
    fail "a press on another program's window over the resume button resumed the game"

send_close
expect_exit 0
