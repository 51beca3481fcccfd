# shellcheck shell=bash
# Helpers for the scenarios about where the game's input comes from: a game
# that stalls while the player clicks, other programs that take the pointer
# or the keyboard. Source after lib.sh.

# stalled_click X Y [SECONDS]: the game is stopped (SIGSTOP) while a short
# click (30 ms) is made at (X, Y), and goes on after SECONDS (default 0.2):
# it then finds the move, the press and the release all waiting at once.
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
    OTHER_WINDOW=$(timeout 10 xdotool search --sync --onlyvisible --name '^xmessage$' | head -n 1) ||
        fail "the other program's window did not appear"
    xdotool windowfocus --sync "$OTHER_WINDOW"
}

close_other_program()
{
    [[ -n "${OTHER_PID:-}" ]] && kill "$OTHER_PID" 2>/dev/null
    OTHER_PID=""
    OTHER_WINDOW=""
}

# grab_keyboard SECONDS: another program grabs the keyboard, as a screen
# locker does, and keeps it for SECONDS; returns once the grab holds.
grab_keyboard()
{
    [[ -x "${ZARKOVIA_GRAB_KEYBOARD:-}" ]] || fail "ZARKOVIA_GRAB_KEYBOARD is not an executable: '${ZARKOVIA_GRAB_KEYBOARD:-}'"
    "$ZARKOVIA_GRAB_KEYBOARD" "$1" >"$E2E_ARTEFACTS/grabber.out" 2>"$E2E_ARTEFACTS/grabber.err" &
    GRABBER_PID=$!
    await_line "$E2E_ARTEFACTS/grabber.out" '^grabbed$' "the keyboard grab" 10
}

# await_grab_end: until the grabbing program has let go and left
await_grab_end()
{
    wait "$GRABBER_PID" || fail "the keyboard grabber failed: $(cat "$E2E_ARTEFACTS/grabber.err")"
}

# window_ids: the ids of every window named ZARKOVIA now, one a line
window_ids() { xdotool search --name '^ZARKOVIA$' 2>/dev/null || true; }
