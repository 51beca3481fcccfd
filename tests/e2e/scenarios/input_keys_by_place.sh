#!/usr/bin/env bash
# Players abroad: on French, US, German, Dvorak and Russian keyboards, and on
# one with US and Russian layouts switched with a key, the key at the place
# of W on a US keyboard flies the ship up and the one at the place of S down,
# whatever the layout makes them type. The game starts with the French layout
# and every other one is switched in during play, taking effect at once. On
# the French keyboard the key that types W (bottom left) flies nothing. On
# Russian, whose keys SFML cannot name, the keys at the places of C and P
# capture and pause.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_keyboard.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_keyboard.sh"

prepare_workdir
# A slow ship that no rock can end, and the default controls.
replace_file Resources/Data/playerData.vexamod $'1.5\n10\n1000000\n0\n'
remove_file Resources/Data/controls.txt
start_display
load_layout fr
start_game
start_playing

for layout in fr us de dvorak us,ru ru; do
    [[ "$layout" == fr ]] || load_layout "$layout"
    fly "${PLACE_W[$layout]}" up "$layout-up"
    # The key that types W on a French keyboard sits at Z's place and is not
    # up: held with the key at S's place, it does not hold the ship back.
    if [[ "$layout" == fr ]]; then
        key_down w
        fly "${PLACE_S[$layout]}" down "$layout-w-and-down"
        key_up w
    else
        fly "${PLACE_S[$layout]}" down "$layout-down"
    fi
done

# Russian alone: the keys at C's and P's places.
[[ ! -e "$(capture_file 0)" ]] || fail "a capture exists before the key at C's place was pressed"
press_key "${PLACE_C[ru]}"
await_capture 0 >/dev/null
press_key "${PLACE_P[ru]}"
await_screen paused "the key at P's place on a Russian keyboard did not pause the game" is_pause_on >/dev/null

send_close
expect_exit 0
