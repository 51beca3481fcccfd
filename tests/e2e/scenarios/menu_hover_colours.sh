#!/usr/bin/env bash
# The player moves the pointer over the menu: the play button turns green,
# "New Game" red, "Options" and "QUIT" green, one at a time, and everything
# is white again once the pointer leaves.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"

prepare_workdir
start_game
find_window
wait_for_menu
await_hover none nothing_hovered

for item in play newgame options quit; do
    # shellcheck disable=SC2086
    move ${MENU_ITEM_HOVER[$item]}
    await_hover "$item" "hover_$item"
done

# shellcheck disable=SC2086
move $MENU_EMPTY_SPOT
await_hover none pointer_left

send_close
expect_exit 0
