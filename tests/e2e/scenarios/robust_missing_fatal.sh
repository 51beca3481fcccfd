#!/usr/bin/env bash
# Each picture or font the screens cannot do without, missing in turn: the
# game stops at the screen that needs it, with exit code 1 and one line
# naming the file, and the player's earlier captures stay as they were.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_robust.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_robust.sh"

# file | the screen that needs it
while IFS='|' read -r file stage; do
    robust_case "$file missing"
    remove_file "Resources/$file"
    fatal "$stage" "Resources/$file" "is missing or cannot be opened"
done <<'CASES'
res/Game Background.dat|start
fonts/ALGER.ttf|start
res/Main Menu Background.png|menu
res/Play Button.dat|menu
fonts/PartyConfettiRegular.ttf|menu
res/Home Button.dat|game
res/Pause Button.dat|pause
CASES
