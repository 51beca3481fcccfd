# shellcheck shell=bash disable=SC2034  # lib.sh's variables
# The game ended the way the system ends programs: a logout (SIGTERM), Ctrl+C
# in its terminal (SIGINT), its terminal closed (SIGHUP). Source after lib.sh.

# as_from_a_terminal [ENV-OPTION...]: the next start_game starts the game
# with SIGINT, SIGTERM and SIGHUP at their default actions, as a terminal's
# shell does (a script's background job has SIGINT ignored), then applies
# the env(1) options given, e.g. --ignore-signal=HUP for nohup.
SIGNALS_GAME_EXE=""
as_from_a_terminal()
{
    local wrapper="$E2E_ARTEFACTS/zarkovia from a terminal"
    SIGNALS_GAME_EXE="${SIGNALS_GAME_EXE:-$ZARKOVIA_EXE}"
    {
        echo '#!/usr/bin/env bash'
        printf 'exec env --default-signal=INT,TERM,HUP %s -- %q "$@"\n' "$*" "$SIGNALS_GAME_EXE"
    } >"$wrapper"
    chmod +x "$wrapper"
    ZARKOVIA_EXE="$wrapper"
}

# signal_game NAME: sends SIGNAME to the game
signal_game()
{
    game_running || fail "signal_game $1: the game is not running"
    kill -"$1" "$GAME_PID" || fail "could not send SIG$1 to the game (pid $GAME_PID)"
    log "SIG$1 sent"
}

# await_signal_taken NAME: until the game has taken the SIGNAME sent to it
# (it is no longer pending): another one sent before that would be merged
# into it
await_signal_taken()
{
    await "the game taking SIG$1" signal_taken $((1 << ($(kill -l "$1") - 1)))
}

# signal_taken BIT: the game has no signal of that bit pending (or is gone)
signal_taken()
{
    local pending
    pending=$(awk '$1 == "ShdPnd:" { print $2 }' "/proc/$GAME_PID/status" 2>/dev/null) || return 0
    [[ -z "$pending" ]] && return 0
    AWAIT_SAW="signals pending: $pending"
    (((16#$pending & $1) == 0))
}

# ends_like_a_close WHAT: the game exits by itself with 0, with no line of
# its own but SFML's harmless note
ends_like_a_close()
{
    expect_exit 0
    assert_file_lacks "$GAME_STDOUT" 'cannot go on|VexaLogger: ' "$1: a line from the game"
    assert_file_lacks "$GAME_STDERR" 'Aborted|X Error|core dumped' "$1: a crash"
    GAME_PID=""
    GAME_WINDOW=""
}

# sound_file_finished: the recording's header was completed, which happens
# when the game closes its audio device, that is only when it ends in order
# (record_sound before start_game); a game killed on the spot leaves it open.
sound_file_finished()
{
    [[ -s "$SOUND_FILE" ]] || fail "no sound recording at $SOUND_FILE"
    local claimed size
    claimed=$(od -An -tu4 -j4 -N4 "$SOUND_FILE" | tr -d ' ')
    size=$(stat -c %s "$SOUND_FILE")
    ((claimed == size - 8))
}
