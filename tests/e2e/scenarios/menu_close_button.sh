#!/usr/bin/env bash
# The menu music plays; the window's close button ends the game with exit
# code 0, and the recording is complete (the audio was shut down in order).
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"

prepare_workdir
record_sound
start_game
find_window
wait_for_menu
assert_sound 1 above "$AUDIBLE"
log "menu music RMS: $(sound_rms 1)"

send_close
expect_exit 0
# OpenAL writes the WAV header only when the device closes normally.
sox --info -D "$SOUND_FILE" >/dev/null 2>&1 || fail "the recording was left unfinished: the audio was not shut down"
