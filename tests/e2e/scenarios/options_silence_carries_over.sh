#!/usr/bin/env bash
# Music switched off stays off: back in the menu it is silent, and the
# options screen opened again reads "Music: Off"; its first click leaves the
# music silent, the second switches it on.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"

prepare_workdir
record_sound
start_game
find_window
wait_for_menu

on=$(open_options options)
toggle_music
not_on() { ! shows_text_of "$on" "$1"; }
off=$(await_screen music_off "the text did not change after a click" not_on)
settle_sound
assert_sound 0.25 below "$SILENT"

press_key Escape
await_screen menu_silent "Escape did not return to the menu" is_menu_on >/dev/null
settle_sound
assert_sound 0.7 below "$SILENT"
log "menu RMS after switching off: $(sound_rms 0.7)"

reopened=$(open_options reopened)
shows_text_of "$off" "$reopened" || fail "the reopened options do not read \"Music: Off\""

toggle_music
# Nothing visible changes: the frames after the click show it.
let_game_see "the first click on the options text"
shows_text_of "$off" "$(screenshot first_click)" || fail "the first click changed the text away from \"Music: Off\""
assert_sound 0.25 below "$SILENT"

toggle_music
await_screen second_click "the second click did not switch the text to \"Music: ON\"" shows_text_of "$on" >/dev/null
settle_sound
log "music switched on, RMS: $(sound_rms 0.25)"
assert_sound 0.25 above "$AUDIBLE"

send_close
expect_exit 0
