#!/usr/bin/env bash
# Ship modifier files a player or modder may leave: garbage, an empty file, a
# number out of range or not finite, no line end in the first 64 KiB: the
# default ship and one warning naming the file and line. Windows line ends are
# read like any others (health 0 from such a file ends the game at once).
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

robust_case "modifier file garbage"
garbage_file "$mod" 512
plays_on game warns_once "$warning 1: .* does not start with a number"

robust_case "modifier file empty"
replace_file "$mod" ""
plays_on game warns_once "$warning 1: the line is missing"

robust_case "modifier file with health out of range"
replace_file "$mod" $'4.05\n10\n99999999999\n0\n'
plays_on game warns_once "$warning 3: .* out of the range of a 32-bit integer"

robust_case "modifier file with speed out of range"
replace_file "$mod" $'1e400\n10\n100\n0\n'
plays_on game warns_once "$warning 1: .* out of the range of a float"

robust_case "modifier file with speed nan"
replace_file "$mod" $'nan\n10\n100\n0\n'
plays_on game warns_once "$warning 1: \"nan\" is not a finite number"

robust_case "modifier file with CRLF lines and health 0"
replace_file "$mod" $'4.05\r\n10\r\n0\r\n0\r\n'
plays_on gameover warns_never

robust_case "modifier file with 1 MiB on its first line"
replace_file "$mod" "$(head -c 1048576 /dev/zero | tr '\0' 7)"
plays_on game warns_once "$warning 1: the line does not end within the first 65536 bytes"
