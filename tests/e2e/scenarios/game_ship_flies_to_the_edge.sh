#!/usr/bin/env bash
# The player holds D: the ship flies right at the speed of the modifier file
# (4.05 pixels a step, 120 steps a second), reaches the right edge of the
# window and stops there, fully visible, while D is still held.
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"

prepare_workdir
start_game
start_playing
read -r startLeft startRight <<<"$(ship_span "$(screenshot before)")"
[[ "$startLeft" != none ]] || fail "no ship on the game screen"

# About a second of D: the ship covers about 4.05 x 120 pixels per second held.
pressed=$(now)
key_down d
sleep 1
key_up d
released=$(now)
read -r left _ <<<"$(ship_span "$(screenshot after_one_second)")"
[[ "$left" != none ]] || fail "the ship is gone after flying right"
moved=$((left - startLeft))
expected=$(awk -v a="$pressed" -v b="$released" 'BEGIN { printf "%d", 4.05 * 120 * (b - a) }')
log "held D for $(awk -v a="$pressed" -v b="$released" 'BEGIN { print b - a }') s: moved $moved px, expected about $expected"
# A slow frame loses steps (the loop drops time beyond 0.25 s a frame), and
# key events arrive a little late or early: allow for both.
assert_compare "distance flown in about a second" "$moved" ">=" "$(awk -v e="$expected" 'BEGIN { print e * 0.6 }')"
assert_compare "distance flown in about a second" "$moved" "<=" "$(awk -v e="$expected" 'BEGIN { print e * 1.15 + 5 }')"

# Long enough to reach the edge (950 more pixels at most) and then some.
key_down d
sleep 3.5
atEdge=$(screenshot at_edge)
sleep 0.5
stillAtEdge=$(screenshot still_at_edge)
key_up d

# At the edge the ship's left is W - 120 = 1800, 950 pixels right of its start.
read -r left right <<<"$(ship_span "$atEdge")"
assert_eq "ship's left edge at the right border (start $startLeft + 950)" "$((startLeft + 950))" "$left"
assert_eq "ship's right edge at the right border (start $startRight + 950)" "$((startRight + 950))" "$right"
assert_compare "ship's right edge" "$right" "<=" 1919
assert_eq "ship still at the border while D is held" "$left $right" "$(ship_span "$stillAtEdge")"

send_close
expect_exit 0 5
