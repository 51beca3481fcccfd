#!/usr/bin/env bash
# A whole round with a pad alone, the mouse and keyboard untouched: Start on
# the menu starts a game; the stick flies the ship to the right edge; A fires;
# Start pauses and resumes; Back saves one capture; the pause screen's
# highlight and A lead home; the D-pad and A go through the options (music
# off) and B comes back; the pad pulled out in play pauses the game, and
# plugged in again its Start resumes; a ship with no health is game over at
# once, and A on its lit home button leads to the menu, whose QUIT the
# highlight and A take: exit 0.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_screen.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_screen.sh"
# shellcheck source=SCRIPTDIR/../lib_robust.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_robust.sh"
# shellcheck source=SCRIPTDIR/../lib_pad.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_pad.sh"

# pad_dpad up|down|left|right: one push of the D-pad (the hat), let go again
pad_dpad()
{
    local axis=HAT0Y value=32767
    case "$1" in
        up) value=-32767 ;;
        down) ;;
        left) axis=HAT0X value=-32767 ;;
        right) axis=HAT0X ;;
        *) fail "pad_dpad: no direction '$1'" ;;
    esac
    pad_axis "$axis" "$value"
    held_long_enough "the D-pad $1"
    pad_axis "$axis" 0
    held_long_enough "the D-pad back from $1"
}

use_pad
prepare_workdir
pad_plug
start_game
find_window
wait_for_menu
await_pad_in_game
move 5 1075

log "Start on the menu: a game"
pad_tap start
await_screen playing "Start on the menu did not start a game" in_game >/dev/null

log "the stick fully right: the ship at the right edge"
read -r startLeft startRight <<<"$(ship_span "$(screenshot before)")"
[[ "$startLeft" != none ]] || fail "no ship on the game screen"
pad_axis X 32767
at_edge() { [[ "$(ship_span "$(screenshot at_edge)")" == "$((startLeft + 950)) $((startRight + 950))" ]]; }
await --game "the stick flying the ship to the right edge" at_edge
pad_axis X 0

log "A: shots"
ROBUST_CASE="A held"
pad_press a
hold_for 0.4 "A held"
await_shots_in_view "shot pixels above the ship with A held (more than 20)" firing
pad_release a

log "Start pauses, Start resumes"
pad_tap start
await_screen paused "Start did not pause the game" is_pause_on >/dev/null
pad_tap start
await_screen resumed "Start did not resume the game" in_game >/dev/null

log "Back: one capture"
pad_tap back
await_capture 0 >/dev/null
hold_for 0.5 "playing on after the capture"
assert_eq "captures after one Back" "Capture0.jpg" "$(ls "$WORKDIR/Resources/Capture")"

log "the pause screen's highlight and A: home"
pad_tap start
await_screen paused_for_home "Start did not pause the game" is_pause_on >/dev/null
pad_dpad right
await_screen resume_lit "the D-pad did not light the resume button" is_pause_with_pause_lit >/dev/null
pad_dpad right
await_screen home_lit "the D-pad did not light the home button" is_pause_with_home_lit >/dev/null
pad_tap a
await_screen menu "A on the lit home button did not lead to the menu" is_menu_on >/dev/null

log "the D-pad and A through the options: music off, B back"
pad_dpad down
pad_dpad down
pad_dpad down
await_hover options options_lit
pad_tap a
await_screen options "A on the lit Options did not open them" is_options_on >/dev/null
on=$(settled_options options_settled)
pad_tap a
not_on() { ! shows_text_of "$on" "$1"; }
await_screen music_off "A on the options screen did not switch the music" not_on >/dev/null
pad_tap b
# Back on the menu it left, with Options still lit.
await_hover options back_in_menu

log "Start: a new game; the pad pulled out: the pause screen"
pad_tap start
await_screen playing_again "Start did not start a new game" in_game >/dev/null
pad_unplug
await_pad_out_of_game
await_screen unplugged "pulling the pad out did not pause the game" is_pause_on >/dev/null
pad_plug
await_pad_in_game
hold_for 0.3 "playing with the pad plugged in again"
pad_tap start
await_screen replugged "Start on the pad plugged in again did not resume the game" in_game >/dev/null

log "a ship with no health: game over; A on the lit home button; QUIT"
own_copy Resources/Data/playerData.vexamod
printf '4.05\n10\n0\n0\n' >"$WORKDIR/Resources/Data/playerData.vexamod"
pad_tap start
await_screen paused_last "Start did not pause the game" is_pause_on >/dev/null
pad_dpad left
pad_tap a
await_screen menu_last "A on the home button did not lead to the menu" is_menu_on >/dev/null
pad_tap start
await_screen game_over "a ship with no health did not end the game at once" is_game_over >/dev/null
pad_dpad down
await_screen game_over_lit "the D-pad did not light the home button after game over" is_game_over_home_lit >/dev/null
pad_tap a
await_screen menu_at_last "A on the lit home button did not lead to the menu" is_menu_on >/dev/null
pad_dpad up
await_hover quit quit_lit
pad_tap a
expect_exit 0
