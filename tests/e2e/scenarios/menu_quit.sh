#!/usr/bin/env bash
# The player clicks "QUIT": the game ends with exit code 0.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"

prepare_workdir
start_game
find_window
wait_for_menu

click_item quit
expect_exit 0
