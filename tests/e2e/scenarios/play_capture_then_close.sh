#!/usr/bin/env bash
# C and at once the window's close button: the game ends with exit code 0,
# and the capture asked for is there whole, read strictly, 1920 x 1080 with
# the health bar, with nothing unfinished beside it.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_capture.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_capture.sh"

prepare_workdir
start_game
start_playing

key_down c
send_close
key_up c
expect_exit 0
assert_capture_written_whole "C and the close request"
