# shellcheck shell=bash disable=SC2034  # lib.sh's variables
# Displays as players have them, beside the always-there Xvfb of lib.sh.
# Source after lib.sh.

# start_lone_display [XVFB-OPTION...]: in place of start_display, an Xvfb as
# xinit or a kiosk session starts one: it resets whenever its last client
# leaves (no -noreset), and nothing connects to it until the game does.
# XVFB-OPTIONs take things away, e.g. -extension GLX (no OpenGL).
start_lone_display()
{
    [[ -z "$XVFB_PID" ]] || fail "start_lone_display: there is a display already ($DISPLAY)"
    local numberFile="$E2E_ARTEFACTS/xvfb.display"
    : >"$numberFile"
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN}x24" -nolisten tcp -ardelay 60000 "$@" \
        3>"$numberFile" 2>"$E2E_ARTEFACTS/xvfb.log" &
    XVFB_PID=$!
    local deadline=$((SECONDS + 20))
    until [[ -s "$numberFile" ]]; do
        kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb died at start: $(tail -n 5 "$E2E_ARTEFACTS/xvfb.log")"
        ((SECONDS < deadline)) || fail "Xvfb gave no display number within 20 s"
        sleep 0.1
    done
    DISPLAY=":$(tr -d '[:space:]' <"$numberFile")"
    export DISPLAY
    unset XAUTHORITY
    log "lone Xvfb on $DISPLAY${*:+ with $*}, no -noreset"
}

# stop_display: ends the scenario's Xvfb, so that another can start.
stop_display()
{
    [[ -n "$XVFB_PID" ]] || return 0
    kill -TERM "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
}

# await_first_frame WHAT [SECONDS]: until the game (started after
# log_frames) has shown a frame, asking the display nothing meanwhile: a
# client of our own would keep a lone server from resetting. Fails with
# WHAT, the game's exit code and its last line when it ends first.
await_first_frame()
{
    local deadline=$((SECONDS + ${2:-60}))
    until [[ "$(frame_count)" -gt 0 ]]; do
        if ! game_running; then
            fail "$1: the game ended (exit $(cat "$E2E_ARTEFACTS/game.status")) before it showed a frame: $(game_output | tail -n 1)"
        fi
        ((SECONDS < deadline)) || fail "$1: no frame within ${2:-60} s"
        sleep 0.05
    done
}

# close_game_window: what the close button does, to the window the game
# shows, with no need to place it first
close_game_window()
{
    GAME_WINDOW=$(xdotool search --sync --onlyvisible --name '^ZARKOVIA$' | head -n 1)
    send_close
}
