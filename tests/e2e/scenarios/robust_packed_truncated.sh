#!/usr/bin/env bash
# Each packed picture cut off in the middle of its pixels: the game reads
# the missing pixels as transparent black, so the game shows what is there
# and plays on at the screen that uses the picture.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_robust.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_robust.sh"

# picture | the screen that shows it
while IFS='|' read -r picture stage; do
    robust_case "$picture cut in half"
    cut_file "Resources/res/$picture" "$(half_of "res/$picture")"
    plays_on "$stage" warns_never
done <<'CASES'
Game Background.dat|game
Play Button.dat|menu
Home Button.dat|game
Pause Button.dat|pause
Bullet.dat|game
Ship.dat|game
CASES
