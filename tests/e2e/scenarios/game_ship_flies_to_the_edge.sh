#!/usr/bin/env bash
# The player holds D: the ship flies right, reaches the right edge of the
# window and stops there, fully visible, while D is still held. Then it flies
# back left, firing, at the speed of the modifier file: 4.05 pixels a step,
# measured by its own shots.
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"

prepare_workdir
start_game
start_playing
read -r startLeft startRight <<<"$(ship_span "$(screenshot before)")"
[[ "$startLeft" != none ]] || fail "no ship on the game screen"

# At the edge the ship's left is W - 120 = 1800, 950 pixels right of its start
# (under four seconds of D).
key_down d
at_edge()
{
    AWAIT_SHOT=$(screenshot at_edge)
    AWAIT_SAW="the ship's columns $(ship_span "$AWAIT_SHOT") (it started at $startLeft $startRight)"
    [[ "$(ship_span "$AWAIT_SHOT")" == "$((startLeft + 950)) $((startRight + 950))" ]]
}
await --game "the ship reaching the right border" at_edge
read -r left right <<<"$(ship_span "$E2E_ARTEFACTS/at_edge.png")"
assert_compare "ship's right edge" "$right" "<=" 1919
# Held on for half a second of play, D moves it no further.
hold_for 0.5 "D held at the border"
assert_eq "ship still at the border while D is held" "$left $right" "$(ship_span "$(screenshot still_at_edge)")"
key_up d

speed=$(fly_and_measure a flying_left)
log "flying left, the ship covers $speed pixels a step"
assert_compare "speed flying left" "$speed" "<=" -3.95
assert_compare "speed flying left" "$speed" ">=" -4.15

send_close
expect_exit 0
