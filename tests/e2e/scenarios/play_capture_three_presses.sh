#!/usr/bin/env bash
# Three presses of C during play, the ship in a different place at each:
# Capture0.jpg, Capture1.jpg and Capture2.jpg, each a whole 1920 x 1080 JPEG
# that libjpeg reads strictly, showing the health bar and the ship where it
# was at its own press (middle, left edge, right edge), and nothing else in
# the folder. The game shows its next frame after each press and plays on.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_capture.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_capture.sh"

prepare_workdir
log_frames
start_game
start_playing

# capture_here: presses C and waits for the game's next frame
capture_here()
{
    local frames
    frames=$(frame_count)
    press_key c
    await_frame_after "$frames" "the frame after pressing C"
}

capture_here
fly_to_edge a left
capture_here
fly_to_edge d right
capture_here

where=(middle left right)
for number in 0 1 2; do
    capture=$(await_capture "$number")
    assert_whole_game_capture "$capture"
    assert_eq "where the ship is in Capture$number.jpg" "${where[number]}" "$(ship_third "$capture")"
done
[[ ! -e "$(capture_file 3)" ]] || fail "three presses made four captures"
assert_only_captures_left
assert_eq "warnings from the game" 0 "$(grep -c 'VexaLogger: ' "$GAME_STDOUT" || true)"

in_game "$(screenshot still_playing)" || fail "the game screen is gone after the captures"
send_close
expect_exit 0
