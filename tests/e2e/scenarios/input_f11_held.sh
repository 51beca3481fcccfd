#!/usr/bin/env bash
# F11 held down for three seconds switches to fullscreen once: the key's
# auto-repeat is not a new press. Released and pressed again, it switches back.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_screen.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_screen.sh"
# shellcheck source=SCRIPTDIR/../lib_input.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_input.sh"

# Keys repeat as on a desktop: a quarter of a second after the press.
E2E_KEY_REPEAT_DELAY=250
prepare_workdir
start_game --window 1280x720
find_window
await_not_black menu >/dev/null
first=$GAME_WINDOW

# Every window seen from just before F11 goes down, while it is down for
# three seconds of play and for two after, by its id: a window made anew for
# a switch has a new one. (Play goes no faster than the clock, so the key
# repeats at least as often as in three seconds.)
window_ids >"$E2E_ARTEFACTS/ids"
# note_windows_until MARK SECONDS: notes the windows now; true once the game
# has played SECONDS after frame MARK
note_windows_until()
{
    window_ids >>"$E2E_ARTEFACTS/ids"
    played_since "$1" "$2"
}
key_down F11
await --game "3 s of play with F11 held" note_windows_until "$(frame_count)" 3
key_up F11
await --game "2 s of play after F11 was let go" note_windows_until "$(frame_count)" 2
seen=$(sort -u "$E2E_ARTEFACTS/ids")
count=$(grep -c . <<<"$seen")
assert_eq "windows made while F11 was held (the first one and one switch)" 2 "$count"
grep -qx "$first" <<<"$seen" || fail "the first window was not among those seen"

GAME_WINDOW=$(window_ids | tail -n 1)
assert_eq "the window's size after one switch" "1920 1080" "$(window_size)"

press_key F11
await --game "F11 pressed again switching back to the 1280 x 720 window" \
    eval '[[ -n "$(window_ids)" ]] && GAME_WINDOW=$(window_ids | tail -n 1) && [[ "$(window_size)" == "1280 720" ]]'

# Nor does a window made for a switch ask the driver about vertical sync.
assert_file_lacks "$GAME_STDERR" 'vertical sync' "two fullscreen switches without --vsync"
send_close
expect_exit 0
