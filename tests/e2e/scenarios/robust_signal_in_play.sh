#!/usr/bin/env bash
# The system ends the game while it is played: a logout (SIGTERM) right after
# C, Ctrl+C in its terminal (SIGINT) that reaches the game with the C, and a
# logout while the pause screen shows. Each ends the game as its close button would, with exit code 0, and
# the capture C asked for is there, whole.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_signals.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_signals.sh"

# capture_whole N WHAT: capture N is there, a whole 1920 x 1080 JPEG
capture_whole()
{
    jpeg_complete "$(capture_file "$1")" || fail "$2: capture $1 is missing or cut short"
    assert_jpeg_1920x1080 "$(capture_file "$1")"
}

prepare_workdir
as_from_a_terminal
capture=0

log "SIGTERM right after C"
start_game
start_playing
press_key c
signal_game TERM
ends_like_a_close "SIGTERM after C"
capture_whole "$capture" "SIGTERM after C"
capture=$((capture + 1))

# C and the signal reach the game together, wherever it stopped: in the
# middle of a step too, the press still gets a whole step before the close.
log "C and SIGINT together"
start_game
start_playing
kill -STOP "$GAME_PID"
# The game is stopped: it finds the press and the release waiting together.
key_down c
key_up c
signal_game INT
kill -CONT "$GAME_PID"
ends_like_a_close "C and SIGINT together"
capture_whole "$capture" "C and SIGINT together"
capture=$((capture + 1))

log "SIGTERM on the pause screen"
start_game
start_playing
press_key c
press_key p
await_screen paused "P did not show the pause screen" is_pause_on >/dev/null
signal_game TERM
ends_like_a_close "SIGTERM on the pause screen"
capture_whole "$capture" "SIGTERM on the pause screen"
