#!/usr/bin/env bash
# The player turns to another program in the middle of a game: the pause
# screen opens at once, as P opens it. D and Space held in the other program
# move and fire nothing; the pause screen's button clicked behind the other
# program's back resumes a game that pauses again at once, since the game
# plays only while it has the keyboard. With the focus back, the game resumes
# and D flies the ship. A game started from the menu while another program
# has the keyboard pauses at once too.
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
start_playing
read -r before <<<"$(ship_box "$(screenshot before)" 400 800)"

# Another program, away from the ship's row, takes the keyboard.
other_program 20 980 300 80
paused() { is_pause_on "$(screenshot paused)"; }
await --game "the pause screen opening when the focus left" paused

# Keys held in the other program, then the pause screen's button clicked.
key_down d
key_down space
click "${PAUSE_BUTTON[@]}"
move 5 1075
# A second of play after the click, by the game's frames: the pause screen
# is what they show.
hold_for 1 "D and Space held in the other program after the click"
is_pause_on "$(screenshot resumed_without_focus)" ||
    fail "a game resumed without the keyboard did not pause again at once"

# The focus back: the game resumes where it was, and D pressed in it flies
# the ship.
key_up space
key_up d
xdotool windowfocus --sync "$GAME_WINDOW"
click "${PAUSE_BUTTON[@]}"
key_down d
move 5 1075
moved_right()
{
    local left shot
    shot=$(screenshot focus_back)
    in_game "$shot" || return 1
    read -r left _ <<<"$(ship_box "$shot" 400 800)"
    [[ "$left" != none ]] && ((left > $(cut -d' ' -f1 <<<"$before") + 20))
}
await --game "D flying the ship with the focus back" moved_right
key_up d

# Home, then a new game started by a click while the other program has the keyboard.
press_key p
await_screen paused_again "P did not open the pause screen" is_pause_on >/dev/null
click "${PAUSE_HOME_BUTTON[@]}"
wait_for_menu
xdotool windowfocus --sync "$OTHER_WINDOW"
click "${GAME_PLAY_BUTTON[@]}"
move 5 1075
await --game "a game started without the keyboard pausing at once" paused
close_other_program

send_close
expect_exit 0
