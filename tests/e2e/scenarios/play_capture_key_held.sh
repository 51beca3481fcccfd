#!/usr/bin/env bash
# The player flies right, firing at first, and holds C down for two and a
# half seconds of play: the keyboard repeats C, and every repeat asks for a
# capture, as a press does. At least five whole captures come of it, each read
# strictly, numbered in the order of the presses (the ship further right in
# each later one), and the console warns once for each run of presses left
# out, not at every repeat. D and Space, held through C's repeats, fly and
# fire as one hold: the ship keeps its speed of 4.05 pixels a step, measured
# by its own shots.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_capture.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_capture.sh"

# Keys repeat as on a desktop: a quarter of a second after the press, then
# about 25 times a second.
E2E_KEY_REPEAT_DELAY=250
prepare_workdir
start_game
start_playing

# The keyboard repeats the key pressed last: C.
key_down space
key_down d
key_down c
held=$(frame_count)
hold_for 0.4 "flying right, firing, with C held"
speed=$(measure_flight flying_right)
# Each shot pushes the ship down: the rest of the way without firing, so
# that the captures find it in its rows. C repeats on.
key_up space
await_game_time "$held" 2.5 "C held"
key_up c
key_up d
log "flying right with C repeating, the ship covers $speed pixels a step"
assert_compare "speed flying right while C repeats" "$speed" ">=" 3.95
assert_compare "speed flying right while C repeats" "$speed" "<=" 4.15

# Every capture asked for is written before the game ends.
send_close
expect_exit 0
count=0
while [[ -e "$(capture_file "$count")" ]]; do
    count=$((count + 1))
done
log "$count captures from C held for 2.5 s"
assert_compare "captures from C held for 2.5 s of play" "$count" ">=" 5
assert_only_captures_left
captures=()
for ((number = 0; number < count; ++number)); do
    assert_whole_game_capture "$(capture_file "$number")"
    captures+=("$(capture_file "$number")")
done
mapfile -t columns < <(ship_columns "${captures[@]}")
log "the ship's column in each capture: ${columns[*]}"
last=-1
for ((number = 0; number < count; ++number)); do
    [[ "${columns[number]:-none}" != none ]] || fail "no ship in Capture$number.jpg"
    assert_compare "the ship's column in Capture$number.jpg against the capture before" "${columns[number]}" ">=" "$last"
    last=${columns[number]}
done
# A run of presses left out while four captures are in hand warns once; the
# first can begin only once four were taken, each later one only after a
# capture was taken again.
refusals=$(grep -c 'are still being written' "$GAME_STDOUT" || true)
assert_compare "warnings about captures left out" "$refusals" "<=" $((count - 3))
failed=$(grep 'Could not save the screen capture' "$GAME_STDOUT" | grep -vc 'are still being written' || true)
assert_eq "captures that failed" 0 "$failed"
