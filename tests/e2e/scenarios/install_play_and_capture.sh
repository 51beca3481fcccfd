#!/usr/bin/env bash
# The game as a player gets it from a package: installed into a prefix and
# started through the launcher from an unrelated folder. The player starts a
# game and presses C: the capture lands in their own game folder,
# $XDG_DATA_HOME/zarkovia/Resources/Capture/. Then the installation moves
# elsewhere (an upgrade to another prefix); the next start finds the moved
# data, and the capture is still there, unchanged.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_install.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_install.sh"

install_game "$E2E_ARTEFACTS/installed prefix"
start_launcher
start_playing
assert_game_folder_links_to "$INSTALL_PREFIX"

[[ ! -e "$(capture_file 0)" ]] || fail "a capture exists before C was pressed"
press_key c
capture=$(await_capture 0)
assert_jpeg_1920x1080 "$capture"
# The game screen: the red health bar at the top left.
assert_area_colour "$capture" 24 24 40 16 255 0 0 40
[[ -z "$(find "$INSTALL_PREFIX" -name '*.jpg')" ]] || fail "a capture was written into the installation"
send_close
expect_exit 0
before=$(md5sum <"$capture")

move_installation "$E2E_ARTEFACTS/upgraded prefix"
start_launcher
find_window
# The menu shows, so its pictures and fonts came through the refreshed links.
wait_for_menu
menu=$(screenshot menu_after_move)
in_game "$menu" && fail "the game screen shows instead of the menu"
assert_game_folder_links_to "$INSTALL_PREFIX"
send_close
expect_exit 0
assert_eq "capture 0 after the move" "$before" "$(md5sum <"$capture")"
