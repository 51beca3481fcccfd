#!/usr/bin/env bash
# A player's X server with nothing else on it (xinit, a kiosk session): it
# resets whenever its last client leaves, here an Xvfb without -noreset. Ten
# starts in a row, each on the server the game before left behind, each
# brings up the window, and the close button ends each with exit code 0.
# Nothing asks the display anything before the game has shown a frame.
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# shellcheck source=SCRIPTDIR/../lib_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_display.sh"

STARTS=10

prepare_workdir
start_lone_display
log_frames
for ((start = 1; start <= STARTS; ++start)); do
    : >"$FRAME_LOG"
    start_game
    await_first_frame "start $start of $STARTS"
    close_game_window
    expect_exit 0
    GAME_PID=""
    log "start $start of $STARTS: the window came up"
done
