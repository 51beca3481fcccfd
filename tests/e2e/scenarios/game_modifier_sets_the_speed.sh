#!/usr/bin/env bash
# The ship flies as fast as its modifier file says: a game with the shipped
# file (speed 4.05), then, back in the menu, a game with a file of speed 1.5.
# Each speed is measured by the ship's own shots (pixels a step, no clock of
# the test's) and the slow ship is judged against the shipped one of the same
# run.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"

prepare_workdir
start_game
start_playing
shipped=$(fly_and_measure d shipped)
log "the shipped file's ship flies $shipped pixels a step"
assert_compare "speed of the shipped file's ship" "$shipped" ">=" 3.95
assert_compare "speed of the shipped file's ship" "$shipped" "<=" 4.15

# The file is read again for the next ship.
home_through_pause
replace_file Resources/Data/playerData.vexamod $'1.5 slow ship\n10\n100\n100\n'
start_playing
slow=$(fly_and_measure d slow)
ratio=$(awk -v a="$slow" -v b="$shipped" 'BEGIN { printf "%.3f", a / b }')
log "the slow ship flies $slow pixels a step: $ratio of the shipped one's speed (1.5 / 4.05 = 0.370)"
# A shot's start is rounded to a whole pixel: a pixel either way.
assert_compare "speed of the slow ship against the shipped one's" "$ratio" ">=" 0.34
assert_compare "speed of the slow ship against the shipped one's" "$ratio" "<=" 0.40

send_close
expect_exit 0
