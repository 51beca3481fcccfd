# shellcheck shell=bash disable=SC2034  # lib.sh's variables
# Helpers for playing the Windows build under Wine. Source after lib.sh.
#
# Environment:
#   ZARKOVIA_WINDOWS_ZIP  the zip scripts/windows.sh writes
#   ZARKOVIA_WINE         Wine's loader (default /usr/lib/wine/wine64, Debian's wine64)
#
# Each scenario has its own throwaway Wine prefix in its artefacts, talks to
# its own Xvfb, and ends its own wineserver (and with it every Windows
# process of that prefix) when it ends.

WINE="${ZARKOVIA_WINE:-/usr/lib/wine/wine64}"
WINESERVER="$(dirname "$WINE")/wineserver64"
[[ -x "$WINESERVER" ]] || WINESERVER="$(dirname "$WINE")/wineserver"
export WINEPREFIX="$E2E_ARTEFACTS/wineprefix"
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs for a new prefix, and no sound drivers:
# Windows then has no audio device at all, as on a machine without a card.
export WINEDLLOVERRIDES="mscoree,mshtml,winealsa.drv,winepulse.drv,wineoss.drv=d"

# The game's folder once unpacked; its path has spaces, as "Program Files" does.
WINDOWS_GAME=""

# unzip_windows_game: unpacks the zip into "$E2E_ARTEFACTS/Windows games/" and
# sets $WINDOWS_GAME to the folder holding zarkovia.exe
unzip_windows_game()
{
    local into="$E2E_ARTEFACTS/Windows games"
    mkdir -p "$into"
    unzip -q "$ZARKOVIA_WINDOWS_ZIP" -d "$into" || fail "cannot unzip $ZARKOVIA_WINDOWS_ZIP"
    local -a exes=("$into"/*/zarkovia.exe)
    [[ ${#exes[@]} -eq 1 && -f "${exes[0]}" ]] || fail "the zip has no zarkovia.exe in a folder of its own"
    WINDOWS_GAME="$(dirname "${exes[0]}")"
}

# make_wine_prefix: a new prefix (Wine takes half a minute or more to lay one
# out), on this scenario's display
make_wine_prefix()
{
    [[ -x "$WINE" ]] || fail "no Wine loader at $WINE (Debian's wine64; scripts/windows.sh installs it)"
    start_display
    log "making the Wine prefix $WINEPREFIX"
    local started=$SECONDS
    LC_ALL=C.UTF-8 "$WINE" wineboot --init >"$E2E_ARTEFACTS/wineboot.log" 2>&1 ||
        fail "wineboot failed: $(tail -n 5 "$E2E_ARTEFACTS/wineboot.log")"
    "$WINESERVER" -w
    log "the Wine prefix is ready after $((SECONDS - started)) s"
}

# start_windows_game [ARGUMENT...]: zarkovia.exe under Wine, started from the
# artefacts folder, not its own (the game finds its folder itself, as after
# a double-click). Sound goes nowhere unless record_sound came first.
start_windows_game()
{
    [[ -n "$WINDOWS_GAME" ]] || fail "start_windows_game before unzip_windows_game"
    [[ -z "$GAME_PID" ]] || fail "start_windows_game: the game is already running (pid $GAME_PID)"
    local -a audio=(-u ALSOFT_CONF)
    [[ -n "$ALSOFT_CONFIG" ]] && audio=(ALSOFT_CONF="$ALSOFT_CONFIG")
    # Wine places the X window after the Windows frame around it, which the
    # helpers cannot work out: find_window takes it wherever it shows.
    GAME_PLACES_WINDOW=""
    # The Windows build cannot carry the frame log: its frames are judged by
    # the clock, whatever a Linux game started before it noted.
    FRAME_LOG=""
    # UTF-8, so that Wine maps any path of the checkout to Windows names.
    local -a cap
    mapfile -t cap < <(frame_cap "$@")
    launch_as_player "$E2E_ARTEFACTS" env -u ALSOFT_DRIVERS "${audio[@]}" LC_ALL=C.UTF-8 LP_NUM_THREADS=1 \
        "$WINE" "$WINDOWS_GAME/zarkovia.exe" "${cap[@]}" "$@"
    log "zarkovia.exe started under Wine${*:+ with $*}, pid $GAME_PID"
}

# find_message_box: waits for a visible window titled "ZARKOVIA" smaller
# than the screen (the game's own window is gone by then, or soon is) and
# sets $GAME_WINDOW to it
find_message_box()
{
    await "a message box titled ZARKOVIA" message_box_shown
    log "message box $GAME_WINDOW, $MESSAGE_BOX_WIDTH pixels wide"
}

MESSAGE_BOX_WIDTH=""
message_box_shown()
{
    local id width
    AWAIT_SAW="no window titled ZARKOVIA narrower than 1000 pixels"
    for id in $(xdotool search --onlyvisible --name '^ZARKOVIA$' 2>/dev/null); do
        width=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | awk -F= '$1 == "WIDTH" { print $2 }')
        if [[ -n "$width" ]] && ((width < 1000)); then
            GAME_WINDOW="$id"
            MESSAGE_BOX_WIDTH=$width
            return 0
        fi
    done
    return 1
}

# console_ctrl_c [PRESSES]: Ctrl+C in the Windows game's console, pressed
# PRESSES times (1 or 2) in quick succession, the game stopped meanwhile so
# that both come together. Wine turns a SIGINT to the process into the
# console's Ctrl+C event: its signal handler starts a thread in the process
# for the event, as Windows' console does from outside. Starting a thread
# takes the C library's memory lock, so a handler that runs on a thread
# interrupted while holding that lock never returns, and the game hangs
# (seen in 2 of 50 rounds: the main thread, stopped inside Mesa's free(), got
# the SIGINT; Wine's handler blocked in calloc under pthread_create). The
# SIGINTs go to threads of the game waiting for the Wine server instead, one
# thread each, where no lock is held; a player's console never interrupts a
# thread at all.
console_ctrl_c()
{
    local presses="${1:-1}" thread
    game_running || fail "console_ctrl_c: the game is not running"
    # Stopped, the threads stay as they were seen until the SIGINTs are sent.
    kill -STOP "$GAME_PID"
    await "the game's threads stopping" all_threads_stopped
    local -a waiting
    mapfile -t waiting < <(waiting_threads)
    if ((${#waiting[@]} < presses)); then
        kill -CONT "$GAME_PID"
        fail "console_ctrl_c: $presses press(es) want as many threads waiting for the Wine server; the game has ${#waiting[@]}"
    fi
    for thread in "${waiting[@]:0:presses}"; do
        # tgkill(2): a signal for one thread, where kill(1) names a process.
        python3 -c 'import ctypes, sys; sys.exit(ctypes.CDLL(None).syscall(234, int(sys.argv[1]), int(sys.argv[2]), 2) != 0)' \
            "$GAME_PID" "$thread" || { kill -CONT "$GAME_PID"; fail "could not send SIGINT to thread $thread of the game"; }
    done
    kill -CONT "$GAME_PID"
    log "Ctrl+C in the console, $presses time(s): SIGINT to thread(s) ${waiting[*]:0:presses}"
}

# all_threads_stopped: every thread of the game has stopped (a thread takes
# SIGSTOP when it next runs, not when it is sent)
all_threads_stopped()
{
    local task state
    for task in "/proc/$GAME_PID/task"/*; do
        state=$(awk '{ sub(/^.*\) /, ""); print $1 }' "$task/stat" 2>/dev/null) || continue
        [[ -z "$state" || "$state" == T || "$state" == t ]] || { AWAIT_SAW="thread ${task##*/} in state $state"; return 1; }
    done
}

# waiting_threads -> the threads of the (stopped) game other than its first
# that wait in read(2), as Wine's threads wait for the Wine server, and let
# SIGINT through, one a line
waiting_threads()
{
    local task tid call blocked
    for task in "/proc/$GAME_PID/task"/*; do
        tid=${task##*/}
        read -r call _ <"$task/syscall" 2>/dev/null || continue
        [[ "$tid" != "$GAME_PID" && "$call" == 0 ]] || continue
        blocked=$(awk '$1 == "SigBlk:" { print $2 }' "$task/status" 2>/dev/null) || continue
        ((16#${blocked:-0} & 2)) || echo "$tid"
    done
}

# game_ended: forgets the game that ended, so that another can start
game_ended() { GAME_PID=""; GAME_WINDOW=""; }

# The wineserver goes before the display does.
wine_cleanup()
{
    local status=$?
    set +e
    [[ -d "$WINEPREFIX" ]] && "$WINESERVER" -k 2>/dev/null
    (exit "$status")
    e2e_cleanup
}
trap wine_cleanup EXIT
