#!/usr/bin/env bash
# The player leaves the game on the options screen, whose frames cost next to
# nothing, so that the game draws hundreds a second, and turns to another
# program: while the other program has the keyboard the game draws at most 30
# frames a second, while its window is hidden at most 5, and once it has the
# keyboard again as many as before. The menu music plays on all the while.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_input.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_input.sh"
# shellcheck source=SCRIPTDIR/../lib_frames.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_frames.sh"

# The pace without a cap is what this is about.
E2E_MAX_FPS=""
prepare_workdir
record_sound
log_frames
start_game
find_window
wait_for_menu
open_options options >/dev/null
front=$(frame_rate_since "$(frame_count)" 2)
log "in front: $front frames a second"

# Another program takes the keyboard. The frame the game draws as it hears
# of it is the last one at the old pace.
other_program 20 980 300 80
moved=$(frame_count)
await_frame_after $((moved + 2)) "a frame after the focus moved"
unfocused=$(frame_rate_since "$(frame_count)" 2)
log "without the keyboard: $unfocused frames a second"
assert_compare "frames a second while another program has the keyboard" "$unfocused" "<=" 30.5
settle_sound
assert_sound 1 above "$AUDIBLE"

# The window hidden (unmapped, as a window manager does when it minimises).
xdotool windowunmap --sync "$GAME_WINDOW"
slow=$(await_frame_gap 150 "frames 5 a second once the window was hidden")
hidden=$(frame_rate_since "$slow" 2)
log "hidden: $hidden frames a second"
assert_compare "frames a second while the window is hidden" "$hidden" "<=" 5.1
settle_sound
assert_sound 1 above "$AUDIBLE"

# Shown again and given the keyboard: the old pace at once.
xdotool windowmap --sync "$GAME_WINDOW"
xdotool windowfocus --sync "$GAME_WINDOW"
back=$(frame_count)
await_frame_after "$back" "a frame with the focus back"
again=$(frame_rate_since "$back" 2)
log "with the keyboard again: $again frames a second"
# A machine busy enough to draw no faster than the cap tells nothing here.
if awk -v rate="$front" 'BEGIN { exit !(rate >= 60) }'; then
    assert_compare "frames a second with the keyboard back" "$again" ">=" 40
else
    log "in front the game drew only $front frames a second: whether the pace came back is not judged"
fi
assert_sound 0.5 above "$AUDIBLE"

send_close
expect_exit 0
