#!/usr/bin/env bash
# The player opens the options with the menu music playing: one click on
# "Music: ON" silences it, a second brings it back, Escape returns to the
# menu with the music still playing.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"

prepare_workdir
record_sound
start_game
find_window
wait_for_menu
assert_sound 1 above "$AUDIBLE"
log "menu music RMS: $(sound_rms 1)"

on=$(open_options options)
# shellcheck disable=SC2086  # the area is four numbers
(($(count_pixels "$on" $OPTIONS_TEXT_AREA "$MENU_WHITE") >= 300)) || fail "no white text on the options screen"
settle_sound
assert_sound 0.25 above "$AUDIBLE"

toggle_music
not_on() { ! shows_text_of "$on" "$1"; }
off=$(await_screen music_off "the text did not change from \"Music: ON\" after a click" not_on)
is_options_on "$off" || fail "the options screen left after a click on its text"
settle_sound
log "music switched off, RMS: $(sound_rms 0.25)"
assert_sound 0.25 below "$SILENT"

toggle_music
await_screen music_on_again "the text did not read \"Music: ON\" again after the second click" \
    shows_text_of "$on" >/dev/null
settle_sound
log "music switched on again, RMS: $(sound_rms 0.25)"
assert_sound 0.25 above "$AUDIBLE"

press_key Escape
await_screen back_in_menu "Escape did not return to the menu" is_menu_on >/dev/null
settle_sound
assert_sound 0.5 above "$AUDIBLE"

send_close
expect_exit 0
