#!/usr/bin/env bash
# A player starts the game where there is no display (an ssh session, a
# launcher run before the desktop is up): one line saying the game cannot
# open the display and what DISPLAY holds, exit code 1, no abort. Then the
# display goes away during play (its server ends): one line, exit 1.
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

prepare_workdir

# no_display WHAT EXPECTED-LINE ENV...: the game started with that
# environment ends at once with one line and exit code 1.
no_display()
{
    local what="$1" expected="$2"
    shift 2
    log "$what"
    launch_as_player "$WORKDIR" env "$@" ALSOFT_DRIVERS=null "$ZARKOVIA_EXE"
    expect_exit 1
    local output
    output=$(game_output)
    assert_eq "$what: what the game says" "$expected" "$output"
    assert_file_lacks "$E2E_ARTEFACTS/launcher.log" 'Aborted' "$what: an abort"
    GAME_PID=""
}

no_display "DISPLAY unset" "ZARKOVIA cannot open the display: DISPLAY is not set" -u DISPLAY
no_display "DISPLAY empty" "ZARKOVIA cannot open the display: DISPLAY is not set" DISPLAY=
no_display "DISPLAY=:57, no server there" \
    'ZARKOVIA cannot open the display: there is no display ":57" (named by DISPLAY) to connect to' DISPLAY=:57
# A size check asks the display for the desktop's size: the same line, not an abort.
log "a window size asked for, no display"
launch_as_player "$WORKDIR" env -u DISPLAY ALSOFT_DRIVERS=null "$ZARKOVIA_EXE" --window 1280x720
expect_exit 1
assert_eq "with --window" "ZARKOVIA cannot open the display: DISPLAY is not set" "$(game_output)"
GAME_PID=""
# Help and version need no display.
log "--version without a display"
launch_as_player "$WORKDIR" env -u DISPLAY "$ZARKOVIA_EXE" --version
expect_exit 0
GAME_PID=""

log "the display goes away during play"
start_game
find_window
display="$DISPLAY"
kill -TERM "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""
expect_exit 1
assert_file_contains "$GAME_STDOUT" \
    "ZARKOVIA cannot go on: the connection to the display \"$display\" was lost" "the line naming the display"
lines=$(game_output | grep -cv 'Setting vertical sync not supported' || true)
assert_eq "lines the game wrote" 1 "$lines"
log "done"
