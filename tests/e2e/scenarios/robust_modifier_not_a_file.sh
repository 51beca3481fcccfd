#!/usr/bin/env bash
# Something other than a readable text file under the ship modifier's name:
# a folder, a named pipe no one writes to, a link to an endless device give
# the default ship and one warning naming the file; a file the player may not
# read gives the defaults silently, as a missing one does.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_robust.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_robust.sh"

mod=Resources/Data/playerData.vexamod
warning="Resources/Data/playerData\.vexamod, line"

robust_case "modifier file is a folder"
make_folder "$mod"
plays_on game warns_once "$warning 1: it is not a regular file"

robust_case "modifier file is a named pipe"
make_pipe "$mod"
plays_on game warns_once "$warning 1: it is not a regular file"

robust_case "modifier file links to /dev/zero"
make_link "$mod" /dev/zero
plays_on game warns_once "$warning 1: it is not a regular file"

robust_case "modifier file unreadable: the defaults, silently"
make_unreadable "$mod"
plays_on game warns_never
