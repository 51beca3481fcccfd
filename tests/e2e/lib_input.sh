# shellcheck shell=bash
# Helpers for the scenarios about where the game's input comes from: a game
# that stalls while the player clicks, other programs that take the pointer
# or the keyboard. Source after lib.sh.

# stalled_click X Y [SECONDS]: the game is stopped (SIGSTOP) while a short
# click (30 ms) is made at (X, Y), and goes on after SECONDS (default 0.2):
# it then finds the move, the press and the release all waiting at once.
# (The game is stopped meanwhile: these two pauses are the stall itself, not
# a wait for the game.)
stalled_click()
{
    need_window
    kill -STOP "$GAME_PID"
    move "$1" "$2"
    mouse_down 1
    sleep 0.03
    mouse_up 1
    sleep "${3:-0.2}"
    kill -CONT "$GAME_PID"
}

# other_program X Y WIDTH HEIGHT: another program's window at that place, on
# top of the game, with the keyboard; sets OTHER_WINDOW and OTHER_PID.
other_program()
{
    xmessage -geometry "${3}x${4}+${1}+${2}" "another program" &
    OTHER_PID=$!
    OTHER_WINDOW=""
    await "the other program's window (xmessage) showing" other_window_shown
    xdotool windowfocus --sync "$OTHER_WINDOW"
}

other_window_shown()
{
    kill -0 "$OTHER_PID" 2>/dev/null || fail "the other program (xmessage) ended at start"
    OTHER_WINDOW=$(xdotool search --onlyvisible --name '^xmessage$' 2>/dev/null | head -n 1) || true
    AWAIT_SAW="no visible window named xmessage"
    [[ -n "$OTHER_WINDOW" ]]
}

close_other_program()
{
    [[ -n "${OTHER_PID:-}" ]] && kill "$OTHER_PID" 2>/dev/null
    OTHER_PID=""
    OTHER_WINDOW=""
}

# grab_keyboard: another program grabs the keyboard, as a screen locker
# does, and keeps it until end_grab; returns once the grab holds.
GRABBER_PID=""
GRABBER_FD=""
grab_keyboard()
{
    [[ -x "${ZARKOVIA_GRAB_KEYBOARD:-}" ]] || fail "ZARKOVIA_GRAB_KEYBOARD is not an executable: '${ZARKOVIA_GRAB_KEYBOARD:-}'"
    local fifo="$E2E_ARTEFACTS/grabber.in"
    rm -f -- "$fifo"
    mkfifo -- "$fifo"
    "$ZARKOVIA_GRAB_KEYBOARD" <"$fifo" >"$E2E_ARTEFACTS/grabber.out" 2>"$E2E_ARTEFACTS/grabber.err" &
    GRABBER_PID=$!
    exec {GRABBER_FD}>"$fifo"
    CLEANUP_HOOKS+=(close_grabber_input)
    await_line "$E2E_ARTEFACTS/grabber.out" '^grabbed$' "the keyboard grab"
}

# end_grab: the grabbing program lets go and leaves
end_grab()
{
    close_grabber_input
    wait "$GRABBER_PID" || fail "the keyboard grabber failed: $(cat "$E2E_ARTEFACTS/grabber.err")"
    assert_file_contains "$E2E_ARTEFACTS/grabber.out" '^released$' "the keyboard grabber letting go"
}

close_grabber_input()
{
    [[ -z "$GRABBER_FD" ]] && return 0
    exec {GRABBER_FD}>&-
    GRABBER_FD=""
}

# window_ids: the ids of every window named ZARKOVIA now, one a line
window_ids() { xdotool search --name '^ZARKOVIA$' 2>/dev/null || true; }
