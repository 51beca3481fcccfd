#!/usr/bin/env bash
# Closing the game's terminal (SIGHUP) in the menu ends it as its close
# button would, exit code 0. A second signal while the game ends ends it at
# once, as the signal does by default. A game started with SIGHUP ignored
# (nohup) plays on when its terminal closes.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_signals.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_signals.sh"

prepare_workdir
as_from_a_terminal
log_frames

log "SIGHUP in the menu"
start_game
find_window
wait_for_menu
signal_game HUP
ends_like_a_close "SIGHUP in the menu"

# Stopped, the game gets both at once when it goes on: the first asks it to
# end, the second ends it. Which comes first is the system's choice (the
# game's threads may take one each).
log "SIGINT and SIGTERM together"
start_game
find_window
wait_for_menu
kill -STOP "$GAME_PID"
signal_game INT
signal_game TERM
kill -CONT "$GAME_PID"
code=$(wait_exit)
[[ "$code" == $((128 + 2)) || "$code" == $((128 + 15)) ]] ||
    fail "the game ended with $code, not by the second of SIGINT and SIGTERM"
assert_no_core_dump
GAME_PID=""

log "SIGHUP with SIGHUP ignored, as nohup starts the game"
as_from_a_terminal --ignore-signal=HUP
start_game
find_window
wait_for_menu
signal_game HUP
await_frame_after "$(frame_count)" "the game going on after SIGHUP"
await_frame_after "$(frame_count)" "the game going on after SIGHUP"
send_close
ends_like_a_close "the close button after an ignored SIGHUP"
