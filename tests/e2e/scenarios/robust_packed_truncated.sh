#!/usr/bin/env bash
# Each packed picture cut off in the middle of its pixels: the missing pixels
# read as transparent black, so the game shows the upper half of the picture
# (the lower half of a shot's picture is transparent anyway) and plays on at
# the screen that shows it.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_robust.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_robust.sh"

# picture | the screen that shows it | what the player sees of it
while IFS='|' read -r picture stage check; do
    robust_case "$picture cut in half"
    cut_file "Resources/res/$picture" "$(half_of "res/$picture")"
    plays_on "$stage" all_of warns_never "$check"
done <<'CASES'
Game Background.dat|game|upper_half_shown 'Game Background.dat' 0 0
Play Button.dat|menu|upper_half_shown 'Play Button.dat' 814 464
Home Button.dat|pause|upper_half_shown 'Home Button.dat' 1234 494
Pause Button.dat|pause|upper_half_shown 'Pause Button.dat' 688 460
Bullet.dat|game|shots_shown
Ship.dat|game|half_ship_shown
CASES
