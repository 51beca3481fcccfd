#!/usr/bin/env bash
# The player's choice of window: --help and --version answer without opening
# one; a mistyped option or size is named, with the usage, and exit code 2,
# before any window opens; --window 1280x720 opens that window with the whole
# layout scaled into it; F11 and Alt+Enter switch to fullscreen and back at
# any moment, and the game goes on where it was: the ship where the player
# flew it, the pause screen still up, the music playing.
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_screen.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_screen.sh"

prepare_workdir

no_window_appeared()
{
    if xdotool search --name '^ZARKOVIA$' >/dev/null 2>&1; then
        fail "$1 opened a window"
    fi
}

# Asking, not playing.
start_game --help
expect_exit 0
assert_file_contains "$GAME_STDOUT" '^Usage: zarkovia \[--window WIDTHxHEIGHT\] \[--fullscreen\]' "--help"
assert_file_contains "$GAME_STDOUT" 'F11, Alt\+Enter' "--help lists the keys"
no_window_appeared --help
GAME_PID=""
start_game --version
expect_exit 0
assert_file_contains "$GAME_STDOUT" '^zarkovia [0-9]+\.[0-9]+\.[0-9]+$' "--version"
GAME_PID=""

# Mistakes: one line naming them, the usage, code 2, no window.
for wrong in "--fulscreen|unknown option \"--fulscreen\"" \
    "--window 1280x72O|--window \"1280x72O\" is not a size such as 1280x720" \
    "--window 300x200|--window 300x200 is smaller than the smallest window, 320x180" \
    "--window 2560x1440|--window 2560x1440 is larger than the desktop, 1920x1080"; do
    arguments=${wrong%%|*}
    message=${wrong#*|}
    # shellcheck disable=SC2086  # the arguments are meant to split
    start_game $arguments
    expect_exit 2
    assert_eq "first line for $arguments" "zarkovia: $message" "$(head -n 1 "$GAME_STDERR")"
    assert_file_contains "$GAME_STDERR" '^Usage: zarkovia' "usage after the error for $arguments"
    no_window_appeared "$arguments"
    GAME_PID=""
done

# A window of the player's size, the layout scaled into it.
record_sound
start_game --window 1280x720
find_window
assert_eq "window size" "1280 720" "$(window_size)"
in_scaled_game() { [[ "$(layout_pixel "$(screenshot "${1:-game}")" 100 32)" == "255 0 0" ]]; }
paused_scaled()
{
    local shot want
    shot=$(screenshot "${1:-paused}")
    want=$(packed_pixel "$ZARKOVIA_RESOURCES/res/Pause Button.dat" 40 80)
    # shellcheck disable=SC2086
    colour_close "$(layout_pixel "$shot" 728 540)" $want 6 && [[ "$(layout_pixel "$shot" 100 32)" != "255 0 0" ]]
}
act_until "the play button of the 1280 x 720 window starting the game" \
    'click_layout "${GAME_PLAY_BUTTON[@]}"; move_layout 5 1075' in_scaled_game

# Fly right a little, so that the ship stands where only this game put it.
hold_key d 0.5
# Where it stopped: two screenshots in a row agree. A frame begun with D
# still down can be drawn after the key is up, late on a busy machine.
flown=""
ship_stands_still()
{
    local now
    now=$(ship_box "$(screenshot flown)" 500 700)
    [[ "$now" == "$flown" ]] && return 0
    flown=$now
    return 1
}
await --game "the ship standing still once D is up" ship_stands_still
read -r flownLeft flownTop _ <<<"$flown"
[[ "$flownLeft" != none ]] || fail "no ship after flying right"
read -r startX _ <<<"$(to_window "${GAME_SHIP_START[@]}")"
assert_compare "ship flown right of its start" "$flownLeft" ">" "$((startX + 20))"
# where the ship is, in layout pixels, to find it again at another scale
layout_x() { read -r ax _ aw _ <<<"$(layout_area)"; awk -v p="$1" -v ax="$ax" -v aw="$aw" 'BEGIN { printf "%.0f", (p - ax) * 1920 / aw }'; }
flownAt=$(layout_x "$flownLeft")
press_key p
await --game "P shows the pause screen" paused_scaled

# F11 while paused: fullscreen, still paused.
press_key F11
find_new_window
assert_eq "fullscreen window size" "1920 1080" "$(window_size)"
await --game "the pause screen still up after F11" paused_scaled paused_fullscreen

# F11 again: the 1280 x 720 window, still paused; resume and find the ship
# where it was.
press_key F11
find_new_window
assert_eq "window size after F11 again" "1280 720" "$(window_size)"
await --game "the pause screen still up back in the window" paused_scaled paused_windowed
read -r pauseX pauseY <<<"$(to_window 768 540)"
# A click the game takes as something else is given again, as on the menu.
act_until "the pause button resuming the game" 'click "$pauseX" "$pauseY"; move_layout 5 1075' in_scaled_game resumed
read -r left _ <<<"$(ship_box "$(screenshot resumed)" 500 700)"
assert_compare "ship where it was flown (layout x $flownAt)" "$(layout_x "$left")" ">=" "$((flownAt - 2))"
assert_compare "ship where it was flown (layout x $flownAt)" "$(layout_x "$left")" "<=" "$((flownAt + 2))"

# Alt+Enter while playing: fullscreen, and the game plays on with its music.
key_down Alt_L
press_key Return
key_up Alt_L
find_new_window
assert_eq "window size after Alt+Enter" "1920 1080" "$(window_size)"
await --game "the game plays on fullscreen" in_scaled_game playing_fullscreen
assert_sound 0.5 above 0.01

send_close
expect_exit 0
