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
deadline=$((SECONDS + 10))
until [[ "$(ship_span "$(screenshot at_edge)")" == "$((startLeft + 950)) $((startRight + 950))" ]]; do
    ((SECONDS < deadline)) || fail "the ship did not reach the right border within 10 s: $(ship_span "$E2E_ARTEFACTS/at_edge.png") (start $startLeft $startRight)"
    sleep 0.2
done
read -r left right <<<"$(ship_span "$E2E_ARTEFACTS/at_edge.png")"
assert_compare "ship's right edge" "$right" "<=" 1919
# Held on for a while, D moves it no further.
sleep 0.5
assert_eq "ship still at the border while D is held" "$left $right" "$(ship_span "$(screenshot still_at_edge)")"
key_up d

speed=$(fly_and_measure a flying_left)
log "flying left, the ship covers $speed pixels a step"
assert_compare "speed flying left" "$speed" "<=" -3.95
assert_compare "speed flying left" "$speed" ">=" -4.15

send_close
expect_exit 0 5
