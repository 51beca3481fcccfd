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
    await "the lone Xvfb giving its display number" xvfb_ready "$numberFile"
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

# await_first_frame WHAT: until the game has shown a frame, asking the
# display nothing meanwhile: a client of our own would keep a lone server
# from resetting. Fails with WHAT, the game's exit code and its last line
# when it ends first.
await_first_frame() { await "$1: the game's first frame" first_frame_shown "$1"; }

first_frame_shown()
{
    [[ "$(frame_count)" -gt 0 ]] && return 0
    if ! game_running; then
        fail "$1: the game ended (exit $(cat "$E2E_ARTEFACTS/game.status")) before it showed a frame: $(game_output | tail -n 1)"
    fi
    AWAIT_SAW="no frame yet"
    return 1
}

# close_game_window: what the close button does, to the window the game
# shows, with no need to place it first
close_game_window()
{
    await --game "a visible window named ZARKOVIA to close" visible_game_window
    send_close
}

visible_game_window()
{
    GAME_WINDOW=$(xdotool search --onlyvisible --name '^ZARKOVIA$' 2>/dev/null | head -n 1) || true
    AWAIT_SAW="no visible window named ZARKOVIA"
    [[ -n "$GAME_WINDOW" ]]
}
