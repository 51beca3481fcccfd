#!/usr/bin/env bash
# A tour of every screen, as the README shows them: loading, the main menu,
# the menu with an item lit under the pointer, the options, a game with rocks
# and shots in flight, the pause screen and the game-over display. Each screen
# is checked; with ZARKOVIA_SCREENSHOT_DIR set (scripts/screenshots.sh sets it
# to docs/screenshots/) a 960 x 540 JPEG of each is saved there.
#
# The loading screen is up for a frame or two only; to catch it, the game's
# start runs in slices of a few milliseconds (see catch_loading_screen).
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_docs.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_docs.sh"

prepare_workdir
start_game
doc_shot loading "$(catch_loading_screen loading)"
find_window

wait_for_menu
doc_shot menu "$(screenshot menu)"
# shellcheck disable=SC2086
move ${MENU_ITEM_HOVER[play]}
await_hover play menu_hover
doc_shot menu-hover "$E2E_ARTEFACTS/menu_hover.png"

doc_shot options "$(open_options options)"
press_key Escape
wait_for_menu

# Fly right and left with the fire key held until a few rocks are coming
# down and shots are on their way up (rocks come at random); the screenshot
# is taken mid-flight.
start_playing
key_down space
# Turns of 0.4 s of play each, 20 s of play at most; the screenshot is taken
# with the game stopped, so that a slow one costs no flight.
for ((turn = 0; ; ++turn)); do
    if ((turn % 2 == 0)); then key_down d; else key_down a; fi
    hold_for 0.4 "flying and firing"
    kill -STOP "$GAME_PID"
    shot=$(screenshot game)
    kill -CONT "$GAME_PID"
    if ((turn % 2 == 0)); then key_up d; else key_up a; fi
    in_game "$shot" || fail "the game screen did not show while playing (see $(basename "$shot"))"
    busy=$(world_pixels "$shot")
    log "pixels of ship, shots and rocks: $busy"
    ((busy >= 9000 || turn >= 50)) && break
done
key_up space
doc_shot game "$shot"

press_key p
move "${PAUSE_BUTTON[@]}"
doc_shot pause "$(await_screen paused "P did not show the pause screen" is_pause_with_pause_lit)"

# Home, then a ship with no health: the next game is over at once.
click "${PAUSE_HOME_BUTTON[@]}"
wait_for_menu
replace_file Resources/Data/playerData.vexamod $'4.05\n10\n0\n100\n'
start_game_over
doc_shot game-over "$(screenshot game_over)"

send_close
expect_exit 0
