#!/usr/bin/env bash
# Each picture or data file the game can do without, missing in turn: the
# game plays on (no ship picture: its error line and an invisible ship; no
# bullet picture: shots that do not show; no shader: a light without its
# program; no modifier file: the default ship, without boost energy) and ends
# with exit code 0 when the window is closed.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_robust.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_robust.sh"

robust_case "res/Ship.dat missing"
remove_file Resources/res/Ship.dat
plays_on game all_of "says_on_stdout '^ERROR::PLAYER::INITTEXTRUE::Could not load texture file\.$'" ship_invisible

robust_case "res/Bullet.dat missing"
remove_file Resources/res/Bullet.dat
plays_on game no_shots_shown

robust_case "Shader/Light.vert missing"
remove_file Resources/Shader/Light.vert
plays_on game says_on_stderr 'Light\.vert'

robust_case "Shader/Light.frag missing"
remove_file Resources/Shader/Light.frag
plays_on game says_on_stderr 'Light\.frag'

# The shots of the default ship show: the check above can see them.
robust_case "Data/playerData.vexamod missing: the default ship"
remove_file Resources/Data/playerData.vexamod
plays_on game all_of warns_never no_boost_energy shots_shown
