#!/usr/bin/env bash
# The player flies left and right with the fire key held for a few seconds,
# then presses C: Resources/Capture/Capture0.jpg is a 1920 x 1080 JPEG of the
# game screen (the backdrop and the HUD). A second press writes Capture1.jpg,
# and the game plays on until the window is closed.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"

prepare_workdir
start_game
start_playing

key_down space
hold_key d 1.5
shot=$(screenshot firing)
hold_key a 1.5
key_up space
[[ "$(ship_span "$shot")" != none ]] || fail "no ship after flying right with the fire key held"
# Shots fly up from the middle of the ship: the bullet picture's own colours
# show in the column above it.
read -r left right <<<"$(ship_span "$shot")"
middle=$(((left + right) / 2))
bright=$(count_pixels "$shot" $((middle - 6)) 0 12 540 'r > 200 && g > 240 && b > 240')
assert_compare "bullet pixels above the ship" "$bright" ">" 20

[[ ! -e "$(capture_file 0)" ]] || fail "a capture exists before C was pressed"
press_key c
capture=$(await_capture 0)
assert_jpeg_1920x1080 "$capture"

# The backdrop, unscaled from (0, 0), at points the HUD does not cover; a rock
# or a shot may hide one or two. JPEG shifts colours a little.
backdrop="$ZARKOVIA_RESOURCES/res/Game Background.dat"
matches=0
for point in "400 300" "1200 250" "300 800" "1500 700" "960 950" "700 150" "1300 450" "150 600"; do
    read -r x y <<<"$point"
    # shellcheck disable=SC2046
    if colour_close "$(area_colour "$capture" "$x" "$y" 3 3)" $(packed_pixel "$backdrop" "$x" "$y") 16; then
        matches=$((matches + 1))
    fi
done
assert_compare "points of capture 0 showing the backdrop, of 8" "$matches" ">=" 6
# The HUD: the left end of the red health bar, the full dark backings' ends
# are not tested (health may have been lost), and white text at the score
# line and the pause hint.
assert_area_colour "$capture" 24 24 40 16 255 0 0 40
for area in "300 50 1600 25" "320 30 1600 1000"; do
    read -r w h x y <<<"$area"
    white=$(count_pixels "$capture" "$x" "$y" "$w" "$h" 'r > 200 && g > 200 && b > 200')
    assert_compare "white text pixels at ($x, $y) in capture 0" "$white" ">" 60
done

press_key c
capture=$(await_capture 1)
assert_jpeg_1920x1080 "$capture"
[[ ! -e "$(capture_file 2)" ]] || fail "two presses made three captures"

assert_not_black "$(screenshot still_playing)"
game_running || fail "the game ended after the captures"
send_close
expect_exit 0
