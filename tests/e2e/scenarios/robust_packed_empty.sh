#!/usr/bin/env bash
# Each packed picture as an empty file: a picture the screens need stops the
# game at that screen with exit code 1 and a line naming the file; without
# the ship's picture the game prints its error line and plays on, without the
# bullet's it plays on with invisible shots.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_robust.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_robust.sh"

# picture | the screen that needs it
while IFS='|' read -r picture stage; do
    robust_case "$picture empty"
    replace_file "Resources/res/$picture" ""
    fatal "$stage" "Resources/res/$picture" "is damaged or not a file of its kind"
done <<'CASES'
Game Background.dat|start
Play Button.dat|menu
Home Button.dat|game
Pause Button.dat|pause
CASES

robust_case "Bullet.dat empty"
replace_file Resources/res/Bullet.dat ""
plays_on game no_shots_shown

robust_case "Ship.dat empty"
replace_file Resources/res/Ship.dat ""
plays_on game all_of "says_on_stdout '^ERROR::PLAYER::INITTEXTRUE::Could not load texture file\.$'" ship_invisible
