#!/usr/bin/env bash
# A screen locker takes the keyboard in the middle of a game, and the player
# types into it with D held for a while: the game pauses as soon as the
# keyboard is gone, and the ship does not move; once the locker has let go
# and the game is resumed, the ship is where it was.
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
read -r before _ <<<"$(ship_span "$(screenshot before)")"
[[ "$before" != none ]] || fail "no ship on screen before the grab"

grab_keyboard
key_down d
paused() { is_pause_on "$(screenshot paused)"; }
await --game "the pause screen opening when another program grabbed the keyboard" paused
hold_for 1 "D held into the other program's grab"
key_up d
end_grab

click "${PAUSE_BUTTON[@]}"
move 5 1075
await_screen resumed "the pause button did not resume the game" in_game >/dev/null
# Only across: a rock passing the ship may break on it meanwhile, and the
# ship never moves up or down by itself.
read -r after _ <<<"$(ship_span "$(screenshot after)")"
assert_eq "the ship's left edge after D was held into the other program's grab" "$before" "$after"

send_close
expect_exit 0
