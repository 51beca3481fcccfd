#!/usr/bin/env bash
# Each picture or font the screens cannot do without, missing in turn, and
# the folders that hold them: the game stops at the screen that needs it,
# with exit code 1 and one line naming the file, and the player's earlier
# captures stay as they were.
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

# Nothing in the Resources folder, or a picture folder the player may not
# enter: the first file the game needs is the one it names.
robust_case "an empty Resources folder"
remove_file Resources
mkdir "$WORKDIR/Resources"
fatal start "Resources/res/Game Background.dat" "is missing or cannot be opened"

robust_case "Resources/res not readable"
chmod a-rwx "$WORKDIR/Resources/res"
fatal start "Resources/res/Game Background.dat" "is missing or cannot be opened"
chmod u+rwx "$WORKDIR/Resources/res"
