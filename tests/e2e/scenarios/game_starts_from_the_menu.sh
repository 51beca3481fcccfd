#!/usr/bin/env bash
# The player clicks the play button: the menu music stops, the game screen
# shows the space backdrop, the ship at its start, the score line, the pause
# hint and the full red health and blue energy bars over their dark backings,
# and the music plays again. Closing the window ends the game cleanly.
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"

prepare_workdir
# The shipped file but for the health: a million, so that the rocks that may
# touch the ship before the screenshot (10 health at most each) leave the bar
# full to the pixel, and the check below holds whatever they do.
replace_file Resources/Data/playerData.vexamod $'4.05\n10\n1000000\n100\n'
record_sound
start_game
start_playing
shot=$(screenshot game)

# The backdrop, unscaled from (0, 0): sample it at points nothing else
# covers. A falling rock may hide one or two of them.
backdrop="$ZARKOVIA_RESOURCES/res/Game Background.dat"
matches=0
for point in "400 300" "1200 250" "300 800" "1500 700" "960 950" "700 150" "1300 450" "150 600"; do
    read -r x y <<<"$point"
    expected=$(packed_pixel "$backdrop" "$x" "$y")
    if [[ "$(pixel "$shot" "$x" "$y")" == "$expected" ]]; then
        matches=$((matches + 1))
    else
        log "($x, $y) is not the backdrop's $expected"
    fi
done
assert_compare "points showing exactly the backdrop, of 8" "$matches" ">=" 6

# Health bar: red from (20, 20) to (320, 45); the ship file gives energy 100
# of 100, so the blue bar is full too (250 x 20 from (20, 50)).
assert_area_colour "$shot" 20 20 300 25 255 0 0 0
assert_area_colour "$shot" 20 50 250 20 0 0 255 0
[[ "$(pixel "$shot" 322 30)" != "255 0 0" ]] || fail "the health bar is longer than 300 pixels"

# The ship where it starts, its picture 0.6 times its size.
read -r left right <<<"$(ship_span "$shot")"
[[ "$left" != none ]] || fail "no ship on the game screen"
assert_compare "ship's left edge" "$left" ">=" 850
assert_compare "ship's left edge" "$left" "<" 870
assert_compare "ship's right edge" "$right" "<=" 969
assert_compare "ship's right edge" "$right" ">" 950

# White text where the score line and the pause hint stand.
for area in "300x50+1600+25" "320x30+1600+1000"; do
    white=$(convert "$shot" -crop "$area" +repage -alpha off -colorspace gray -threshold 85% \
        -format '%[fx:int(mean*w*h+0.5)]' info:)
    assert_compare "white text pixels in $area" "$white" ">" 60
done

# The menu stopped its music when the game replaced it; the game plays it again.
assert_sound 0.8 above 0.01

send_close
expect_exit 0
