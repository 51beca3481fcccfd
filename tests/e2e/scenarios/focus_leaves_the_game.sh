#!/usr/bin/env bash
# The player turns to another program in the middle of a game: the pause
# screen opens at once, as P opens it. D and Space held in the other program
# move and fire nothing, not even once the pause screen's button has resumed
# the game behind the other program's back. With the focus back, D flies
# the ship again.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_screen.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_screen.sh"

prepare_workdir
start_game
start_playing

# Another program, away from the ship's row, takes the keyboard.
xmessage -geometry 300x80+20+980 "another program" &
OTHER_PID=$!
other=$(timeout 10 xdotool search --sync --onlyvisible --name '^xmessage$' | head -n 1) ||
    fail "the other program's window did not appear"
xdotool windowfocus --sync "$other"
paused() { is_pause_on "$(screenshot paused)"; }
poll_until 5 "the pause screen opening when the focus left" paused

# Keys held in the other program, then the game resumed under them.
key_down d
key_down space
click "${PAUSE_BUTTON[@]}"
move 5 1075
playing() { in_game "$(screenshot "$1")"; }
poll_until 5 "the pause button resuming the game" playing resumed
read -r before <<<"$(ship_box "$(screenshot resumed)" 400 800)"
sleep 1
after=$(screenshot held_elsewhere)
in_game "$after" || fail "the game is not on screen while D and Space are held in another program"
assert_eq "ship with D and Space held in another program (no move, no recoil)" "$before" "$(ship_box "$after" 400 800)"

# The focus back: D flies the ship.
xdotool windowfocus --sync "$GAME_WINDOW"
moved_right()
{
    local left
    read -r left _ <<<"$(ship_box "$(screenshot focus_back)" 400 800)"
    [[ "$left" != none ]] && ((left > $(cut -d' ' -f1 <<<"$before") + 20))
}
poll_until 5 "D flying the ship with the focus back" moved_right
key_up space
key_up d
kill "$OTHER_PID" 2>/dev/null || true

send_close
expect_exit 0 5
