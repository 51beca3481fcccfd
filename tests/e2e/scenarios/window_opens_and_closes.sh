#!/usr/bin/env bash
# The player starts the game: one 1920 x 1080 window named ZARKOVIA with the
# ship as its icon shows something, and its close button ends the game cleanly.
# Started as a player starts it, with no option, it asks the graphics driver
# nothing about vertical sync.
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

E2E_MAX_FPS=""
prepare_workdir
start_game
find_window

assert_eq "window size" "1920 1080" "$(window_size)"
# Read whole before it is judged: grep -q leaving a pipe early would kill
# xprop halfway through the icon's numbers, and the pipe would fail with it.
icon=$(xprop -id "$GAME_WINDOW" _NET_WM_ICON)
grep -q '_NET_WM_ICON(CARDINAL) = ' <<<"$icon" || fail "the window has no icon (_NET_WM_ICON missing)"

await_not_black start >/dev/null
# Without --vsync the graphics driver is asked nothing about it, so one that
# cannot do it (this one) has nothing to say either.
assert_file_lacks "$GAME_STDERR" 'vertical sync' "a start without --vsync"

send_close
expect_exit 0
