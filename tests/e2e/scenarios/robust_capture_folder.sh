#!/usr/bin/env bash
# A capture folder that is missing, read-only or a file: C writes nothing,
# each press gives one warning naming the capture it could not write, the
# game plays on, and the captures the player already has stay as they were.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_robust.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_robust.sh"

robust_case "Capture folder missing"
remove_file Resources/Capture
plays_on game capture_warns 0 1

robust_case "Capture folder read-only, with earlier captures"
make_readonly Resources/Capture
plays_on game capture_warns 0 1

robust_case "Capture folder is a file"
remove_file Resources/Capture
replace_file Resources/Capture "not a folder"
plays_on game capture_warns 0
