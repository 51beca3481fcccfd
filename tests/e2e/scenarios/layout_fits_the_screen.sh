#!/usr/bin/env bash
# On a screen of any size the game opens a window as large as the desktop and
# shows the whole 1920 x 1080 layout in it, scaled to fit, centred, with plain
# black bands where the shapes differ. The player sees the whole menu, clicks
# the play button where it is drawn, sees the whole game, and holds D: the
# ship flies to the layout's right edge and stays there, fully visible. A
# capture is the whole window, bands included.
# CTest runs this once per screen size (ZARKOVIA_SCREEN); 1920x1080 alone.
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_screen.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_screen.sh"

# How far a screenshot's layout may differ from the backdrop it shows (mean
# absolute difference, 0..1): the buttons, texts, rocks and the ship cover a
# little of it (about 0.007 seen). A quarter of the layout blown up to the
# whole window differs by 0.09.
SAME_PICTURE=0.03

prepare_workdir
start_game
find_window
read -r width height <<<"$(window_size)"
assert_eq "window size on a $E2E_SCREEN screen" "${E2E_SCREEN/x/ }" "$width $height"
log "layout drawn at $(layout_area) (x y width height)"

# The whole menu, scaled.
menu_matches()
{
    local shot
    shot=$(screenshot menu)
    difference=$(picture_difference "$(layout_picture "$shot" menu_layout)" "$(menu_reference)")
    awk -v d="$difference" -v m="$SAME_PICTURE" 'BEGIN { exit !(d < m) }'
}
await --game "the whole menu on screen" menu_matches
log "menu against its backdrop: difference $difference"
assert_bands_black "$E2E_ARTEFACTS/menu.png"

# The play button where it is drawn starts a game; the health bar shows full.
in_scaled_game() { [[ "$(layout_pixel "$(screenshot game)" 100 32)" == "255 0 0" ]]; }
act_until "the scaled play button starting the game" \
    'click_layout "${GAME_PLAY_BUTTON[@]}"; move_layout 5 1075' in_scaled_game
game=$(screenshot game)
difference=$(picture_difference "$(layout_picture "$game" game_layout)" "$(game_reference)")
log "game against its backdrop: difference $difference"
assert_compare "game screen against its backdrop" "$difference" "<" "$SAME_PICTURE"
assert_bands_black "$game"

# D held: the ship's picture moves from x = 850 to x = 1800 of the layout,
# where its right edge meets the layout's, and stays there whole.
read -r startLeft _ startRight _ <<<"$(ship_box "$game" 500 700)"
[[ "$startLeft" != none ]] || fail "no ship on the game screen"
read -r ax _ aw _ <<<"$(layout_area)"
scale=$(awk -v w="$aw" -v L="$LAYOUT_WIDTH" 'BEGIN { print w / L }')
moved=$(awk -v s="$scale" 'BEGIN { printf "%d", 950 * s + 0.5 }')
key_down d
lastLeft=none
stopped_at_the_edge()
{
    local left
    read -r left _ <<<"$(ship_box "$(screenshot at_edge)" 500 700)"
    [[ "$left" != none && "$left" == "$lastLeft" ]] && ((left - startLeft >= moved - 2)) && return 0
    lastLeft=$left
    return 1
}
await --game "the ship stopping at the layout's right edge" stopped_at_the_edge
still=$(screenshot still_at_edge)
key_up d
read -r left _ right _ <<<"$(ship_box "$still" 500 700)"
log "ship from $startLeft..$startRight to $left..$right (scale $scale, layout right edge $((ax + aw - 1)))"
for edge in "left $startLeft $left" "right $startRight $right"; do
    read -r which from to <<<"$edge"
    assert_compare "ship's $which edge moved by 950 layout pixels ($moved)" "$((to - from))" ">=" "$((moved - 2))"
    assert_compare "ship's $which edge moved by 950 layout pixels ($moved)" "$((to - from))" "<=" "$((moved + 2))"
done
assert_compare "ship's right edge inside the layout" "$right" "<=" "$((ax + aw - 1))"
assert_bands_black "$still"

# C: the capture is the window as the player sees it, bands and all.
press_key c
capture="$WORKDIR/Resources/Capture/Capture0.jpg"
await --game "Capture0.jpg written" jpeg_complete "$capture"
assert_eq "capture's size" "$width $height" "$(identify -format '%w %h' "$capture")"
read -r bx by bw bh <<<"$(layout_area)"
if ((bx > 0)); then
    assert_area_colour "$capture" 0 0 "$((bx / 2))" "$height" 0 0 0 3
fi
if ((by > 0)); then
    assert_area_colour "$capture" 0 0 "$width" "$((by / 2))" 0 0 0 3
fi

send_close
expect_exit 0
