# shellcheck shell=bash disable=SC2034  # variables are for the scenarios
# ZARKOVIA end-to-end helpers: source this from a scenario.
#
#   source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
#   prepare_workdir
#   start_game
#   find_window
#   click 960 540
#   ...
#
# Each scenario gets its own Xvfb, its own working directory and its own
# artefacts folder; the exit trap releases input, stops the game and the
# server, and on failure says where the artefacts are.
#
# Environment (set by CTest, or by hand):
#   ZARKOVIA_EXE         the game executable
#   ZARKOVIA_RESOURCES   the generated Resources/ folder
#   ZARKOVIA_SEND_CLOSE  the zarkovia_send_close helper
#   ZARKOVIA_ARTEFACTS   where each scenario keeps its folder (optional)
#   ZARKOVIA_SCREEN      the virtual screen's size, e.g. 2560x1440 (optional;
#                        1920x1080 by default)
#   ZARKOVIA_FRAME_LOG_LIBRARY  the frame log (FrameLog.c), preloaded into
#                        every game start_game starts
#   E2E_DEADLINE_SCALE   multiplies every wait's deadline (optional; 1 by
#                        default, 3 on a machine three times as slow)
#   E2E_MAX_FPS          the most frames a second every game draws (optional;
#                        15 by default, empty for none; see frame_cap)

set -euo pipefail

E2E_SCREEN="${ZARKOVIA_SCREEN:-1920x1080}"
E2E_NAME=$(basename "$0" .sh)
# The same scenario on another screen keeps its own artefacts.
if [[ -n "${ZARKOVIA_SCREEN:-}" ]]; then
    E2E_NAME="${E2E_NAME}_$ZARKOVIA_SCREEN"
fi
E2E_ARTEFACTS="${ZARKOVIA_ARTEFACTS:-${TMPDIR:-/tmp}/zarkovia-e2e-artefacts}/$E2E_NAME"
WORKDIR="$E2E_ARTEFACTS/work"
GAME_STDOUT="$E2E_ARTEFACTS/game.stdout"
GAME_STDERR="$E2E_ARTEFACTS/game.stderr"

GAME_PID=""
GAME_WINDOW=""
# Where the game puts a window of its own: "centred" (the Linux game), or
# empty where the helpers cannot tell (the Windows build under Wine).
GAME_PLACES_WINDOW=centred
XVFB_PID=""
SOUND_FILE=""
ALSOFT_CONFIG=""
HELD_KEYS=()
HELD_BUTTONS=()
# NAME=VALUE settings start_game adds to the game's environment (lib_pad.sh
# preloads its emulated pad this way), and functions the exit trap runs first.
GAME_ENV=()
# Libraries start_game preloads into the game (preload_library adds them).
GAME_PRELOAD=()
CLEANUP_HOOKS=()
E2E_FAILED=0

# --- messages and assertions ------------------------------------------------

log() { printf '[%s] %s\n' "$E2E_NAME" "$*" >&2; }

fail()
{
    printf '[%s] FAIL: %s\n' "$E2E_NAME" "$*" >&2
    E2E_FAILED=1
    exit 1
}

# assert_eq WHAT EXPECTED ACTUAL
assert_eq()
{
    [[ "$2" == "$3" ]] || fail "$1: expected '$2', got '$3'"
}

# assert_file_contains FILE EXTENDED-REGEX [WHAT]
assert_file_contains()
{
    [[ -f "$1" ]] || fail "${3:-$1}: file $1 does not exist"
    grep -Eq -- "$2" "$1" || fail "${3:-$1}: no line matches /$2/ in $1"
}

assert_file_lacks()
{
    [[ -f "$1" ]] || return 0
    if grep -Eq -- "$2" "$1"; then
        fail "${3:-$1}: unexpected line matching /$2/ in $1: $(grep -Em1 -- "$2" "$1")"
    fi
}

# assert_compare WHAT A OP B: numeric (float) comparison, OP one of < <= > >=
assert_compare()
{
    awk -v a="$2" -v b="$4" -v op="$3" 'BEGIN {
        ok = (op == "<") ? a < b : (op == "<=") ? a <= b : (op == ">") ? a > b : (op == ">=") ? a >= b : -1
        exit (ok == 1) ? 0 : 1 }' || fail "$1: expected $2 $3 $4"
}

# --- waiting ----------------------------------------------------------------
#
# One rule for every wait of the harness: a wait polls for the condition it
# needs and gives up after E2E_WAIT_SECONDS times E2E_DEADLINE_SCALE. The base
# is generous, since a machine busy with other work may draw the game's
# frames a tenth of a second or more apart; a slower one sets the scale. No
# wait sleeps a fixed time in place of a condition.

E2E_WAIT_SECONDS=60
E2E_POLL_SECONDS=0.1
export E2E_DEADLINE_SCALE="${E2E_DEADLINE_SCALE:-1}"
if ! [[ "$E2E_DEADLINE_SCALE" =~ ^[0-9]*\.?[0-9]+$ ]] ||
    ! awk -v s="$E2E_DEADLINE_SCALE" 'BEGIN { exit !(s > 0) }'; then
    printf '[%s] FAIL: E2E_DEADLINE_SCALE must be a number above 0, not "%s"\n' "$(basename "$0" .sh)" "$E2E_DEADLINE_SCALE" >&2
    exit 1
fi
E2E_WAIT_LIMIT=$(awk -v b="$E2E_WAIT_SECONDS" -v s="$E2E_DEADLINE_SCALE" 'BEGIN { printf "%g", b * s }')
E2E_WAIT_LIMIT_US=$(awk -v l="$E2E_WAIT_LIMIT" 'BEGIN { printf "%d", l * 1e6 }')

# What the condition of the wait under way saw last (a few words: "the
# window at (0, 420)", "frame 12"), and the screenshot it judged: a condition
# sets them, and a failed wait reports them.
AWAIT_SAW=""
AWAIT_SHOT=""

# now_us -> microseconds on the wall clock (whatever the locale's decimal sign)
now_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }

# await [--game] WHAT COMMAND...: runs COMMAND until it succeeds, every tenth
# of a second, for at most E2E_WAIT_LIMIT seconds; fails naming WHAT, how long
# it waited, what COMMAND saw last (AWAIT_SAW) and the screenshot kept. With
# --game it gives up as soon as the game has ended, too. COMMAND runs in this
# shell (a function may set variables for the caller) and should print
# nothing.
await()
{
    local needGame=0
    if [[ "$1" == --game ]]; then
        needGame=1
        shift
    fi
    local what="$1" start now
    shift
    start=${EPOCHREALTIME//[!0-9]/}
    AWAIT_SAW=""
    AWAIT_SHOT=""
    local status
    while :; do
        status=0
        "$@" || status=$?
        ((status == 0)) && return 0
        ((status != 127)) || fail "$what: the condition $1 is no command (a helper's library not sourced?)"
        now=${EPOCHREALTIME//[!0-9]/}
        if ((needGame)) && ! game_running; then
            await_failed "$what" $((now - start)) \
                "the game ended (exit $(cat "$E2E_ARTEFACTS/game.status" 2>/dev/null || echo '?'))"
        fi
        ((now - start < E2E_WAIT_LIMIT_US)) || await_failed "$what" $((now - start)) ""
        sleep "$E2E_POLL_SECONDS"
    done
}

# poll_quiet COMMAND...: as await, but returns 1 when the deadline passes
# (for a clean-up, or a scenario that goes another way then)
poll_quiet()
{
    local start now
    start=${EPOCHREALTIME//[!0-9]/}
    while :; do
        "$@" && return 0
        now=${EPOCHREALTIME//[!0-9]/}
        ((now - start < E2E_WAIT_LIMIT_US)) || return 1
        sleep "$E2E_POLL_SECONDS"
    done
}

# await_failed WHAT MICROSECONDS [WHY]: the failure of a wait: what it waited
# for, how long, what it saw last, and a screenshot kept in the artefacts
await_failed()
{
    local what="$1" waited kept
    waited=$(awk -v u="$2" 'BEGIN { printf "%.1f", u / 1e6 }')
    keep_wait_screenshot
    kept=$KEPT_SCREENSHOT
    if [[ -n "${3:-}" ]]; then
        fail "$what: $3 after $waited s of waiting; last seen: ${AWAIT_SAW:-nothing noted}; $kept"
    fi
    fail "$what: not within $E2E_WAIT_LIMIT s (E2E_WAIT_SECONDS $E2E_WAIT_SECONDS x E2E_DEADLINE_SCALE $E2E_DEADLINE_SCALE), waited $waited s; last seen: ${AWAIT_SAW:-nothing noted}; $kept"
}

# keep_wait_screenshot: when a wait failed, keeps the screenshot the
# condition judged last and the screen as it is now (when there is a display
# to take it from) as wait-failed-N*.png; says where in KEPT_SCREENSHOT
KEPT_SCREENSHOT=""
keep_wait_screenshot()
{
    local n=1 said=""
    while [[ -e "$E2E_ARTEFACTS/wait-failed-$n.png" || -e "$E2E_ARTEFACTS/wait-failed-$n-judged.png" ]]; do
        n=$((n + 1))
    done
    local base="$E2E_ARTEFACTS/wait-failed-$n"
    if [[ -n "$AWAIT_SHOT" && -f "$AWAIT_SHOT" ]] && cp -- "$AWAIT_SHOT" "$base-judged.png" 2>/dev/null; then
        said="the screenshot judged last kept as $base-judged.png; "
    fi
    if [[ -z "${DISPLAY:-}" ]]; then
        KEPT_SCREENSHOT="${said}no display to take a screenshot of"
    elif timeout 20 import -window root -define png:compression-level=1 "$base.png" 2>/dev/null; then
        KEPT_SCREENSHOT="${said}the screen kept as $base.png"
    else
        rm -f -- "$base.png"
        KEPT_SCREENSHOT="${said}no screenshot: the display $DISPLAY gave none"
    fi
}

# --- the display ------------------------------------------------------------

# Our own Xvfb on whichever display number is free (-displayfd picks it and
# prints it once the server accepts connections). Keys do not repeat for a
# minute, unless E2E_KEY_REPEAT_DELAY names another delay in milliseconds:
# the scenarios are about what a press does, not about the machine's load
# turning a short press into a held one.
start_display()
{
    [[ -n "$XVFB_PID" ]] && return 0
    local numberFile="$E2E_ARTEFACTS/xvfb.display"
    : >"$numberFile"
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN}x24" -nolisten tcp -noreset -ardelay "${E2E_KEY_REPEAT_DELAY:-60000}" \
        3>"$numberFile" 2>"$E2E_ARTEFACTS/xvfb.log" &
    XVFB_PID=$!
    await "Xvfb giving its display number" xvfb_ready "$numberFile"
    DISPLAY=":$(tr -d '[:space:]' <"$numberFile")"
    export DISPLAY
    unset XAUTHORITY
    log "Xvfb on $DISPLAY, screen $E2E_SCREEN"
}

# xvfb_ready NUMBER-FILE: Xvfb has written its display number there; fails
# at once when it died instead
xvfb_ready()
{
    [[ -s "$1" ]] && return 0
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb died at start: $(tail -n 5 "$E2E_ARTEFACTS/xvfb.log")"
    AWAIT_SAW="Xvfb running, no number yet"
    return 1
}

# --- the working directory --------------------------------------------------

# A fresh working directory whose Resources/ links every generated file, with
# a real, writable Resources/Capture/ because the game writes there.
prepare_workdir()
{
    [[ -d "${ZARKOVIA_RESOURCES:-}" ]] || fail "ZARKOVIA_RESOURCES is not a folder: '${ZARKOVIA_RESOURCES:-}'"
    local source="${ZARKOVIA_RESOURCES%/}" path relative
    rm -rf -- "${WORKDIR:?}"
    mkdir -p "$WORKDIR/Resources"
    while IFS= read -r -d '' path; do
        relative="${path#"$source"/}"
        case "$relative" in Capture | Capture/*) continue ;; esac
        if [[ -d "$path" ]]; then
            mkdir -p "$WORKDIR/Resources/$relative"
        else
            ln -s "$path" "$WORKDIR/Resources/$relative"
        fi
    done < <(find "$source" -mindepth 1 -print0)
    mkdir -p "$WORKDIR/Resources/Capture"
}

# Paths below are relative to the working directory ("Resources/res/Ship.dat").
# They never write through a link: that would change the shared build tree.

remove_file()
{
    [[ -e "$WORKDIR/$1" || -L "$WORKDIR/$1" ]] || fail "remove_file: $1 is not in the working directory"
    rm -rf -- "${WORKDIR:?}/$1"
}

# replace_file PATH TEXT: the file holds exactly TEXT (no newline added)
replace_file()
{
    mkdir -p "$(dirname "$WORKDIR/$1")"
    rm -f -- "$WORKDIR/$1"
    printf '%s' "$2" >"$WORKDIR/$1"
}

# replace_file_bytes PATH PRINTF-FORMAT: e.g. '\x01\x00\x00\x00'
replace_file_bytes()
{
    mkdir -p "$(dirname "$WORKDIR/$1")"
    rm -f -- "$WORKDIR/$1"
    # shellcheck disable=SC2059  # the format is the point
    printf "$2" >"$WORKDIR/$1"
}

# replace_file_from PATH SOURCE-FILE
replace_file_from()
{
    mkdir -p "$(dirname "$WORKDIR/$1")"
    rm -f -- "$WORKDIR/$1"
    cp -- "$2" "$WORKDIR/$1"
}

# Turn a link into a private copy first, so that mode changes stay here.
own_copy()
{
    local path="$WORKDIR/$1"
    if [[ -L "$path" ]]; then
        local target
        target=$(readlink -f -- "$path")
        rm -f -- "$path"
        cp -- "$target" "$path"
    fi
}

make_unreadable()
{
    own_copy "$1"
    chmod a-rwx -- "$WORKDIR/$1"
}

# The game runs without the root capabilities that bypass file modes (see
# start_game), so this holds even when the tests run as root.
make_readonly()
{
    [[ -d "$WORKDIR/$1" ]] || fail "make_readonly: $1 is not a folder in the working directory"
    chmod a-w -- "$WORKDIR/$1"
}

# --- the game process -------------------------------------------------------

# Next start_game plays into a WAV file instead of the null device.
record_sound()
{
    SOUND_FILE="$E2E_ARTEFACTS/sound.wav"
    ALSOFT_CONFIG="$WORKDIR/alsoft.conf"
    printf '[general]\ndrivers = wave\n[wave]\nfile = %s\n' "$SOUND_FILE" >"$ALSOFT_CONFIG"
}

# launch_as_player DIR COMMAND...: runs COMMAND in DIR in the background, its
# output in the artefacts, and sets $GAME_PID. Root ignores file modes, so
# those capabilities are dropped: read-only and unreadable files then behave
# for the game as they would for a player.
launch_as_player()
{
    local dir="$1"
    shift
    local -a asPlayer=()
    if [[ $EUID -eq 0 ]] && command -v setpriv >/dev/null; then
        # shellcheck disable=SC2054  # one argument, commas intended
        asPlayer=(setpriv --inh-caps=-all --bounding-set=-dac_override,-dac_read_search,-fowner --)
    fi

    # A session of its own: scenarios stop the game (SIGSTOP) now and then,
    # and a stopped process in the test's own process group is hung up
    # (SIGHUP) by the kernel whenever that group happens to become orphaned.
    local -a ownSession=()
    command -v setsid >/dev/null && ownSession=(setsid)

    rm -f "$E2E_ARTEFACTS"/game.{pid,status,stdout,stderr} "$E2E_ARTEFACTS/launcher.log"
    # The subshell waits for the game so its exit status (or signal, with
    # bash's "(core dumped)" note in launcher.log) lands in a file.
    (
        cd "$dir" || exit 1
        "${asPlayer[@]}" "${ownSession[@]}" "$@" >"$E2E_ARTEFACTS/game.stdout" 2>"$E2E_ARTEFACTS/game.stderr" &
        echo $! >"$E2E_ARTEFACTS/game.pid"
        status=0
        wait $! || status=$?
        echo "$status" >"$E2E_ARTEFACTS/game.status"
    ) 2>"$E2E_ARTEFACTS/launcher.log" &
    await "the game's process id" test -s "$E2E_ARTEFACTS/game.pid"
    GAME_PID=$(cat "$E2E_ARTEFACTS/game.pid")
    GAME_WINDOW=""
}

# start_game [ARGUMENT...]: the arguments go to the game's command line.
start_game()
{
    [[ -x "${ZARKOVIA_EXE:-}" ]] || fail "ZARKOVIA_EXE is not an executable: '${ZARKOVIA_EXE:-}'"
    [[ -d "$WORKDIR/Resources" ]] || fail "start_game before prepare_workdir"
    [[ -z "$GAME_PID" ]] || fail "start_game: the game is already running (pid $GAME_PID)"
    start_display

    local -a audio=(ALSOFT_DRIVERS=null)
    [[ -n "$ALSOFT_CONFIG" ]] && audio=(ALSOFT_CONF="$ALSOFT_CONFIG")
    GAME_PLACES_WINDOW=centred
    # Every game notes its frames: the waits for what an input did, and the
    # keys held for a while, go by them.
    [[ -n "$FRAME_LOG" || -z "${ZARKOVIA_FRAME_LOG_LIBRARY:-}" ]] || log_frames
    [[ -z "$FRAME_LOG" ]] || : >"$FRAME_LOG"
    local -a preload
    mapfile -t preload < <(preload_settings)
    local -a cap capped
    mapfile -t cap < <(frame_cap "$@")
    mapfile -t capped < <(frame_cap_settings "$@")
    launch_as_player "$WORKDIR" env -u ALSOFT_DRIVERS -u ALSOFT_CONF LP_NUM_THREADS=1 "${audio[@]}" \
        "${preload[@]}" "${GAME_ENV[@]}" "${capped[@]}" "$ZARKOVIA_EXE" "${cap[@]}" "$@"
    log "game started${*:+ with $*}${cap[*]:+ (${cap[*]})}${capped[*]:+ ($E2E_MAX_FPS frames a second at most)}, pid $GAME_PID, in $WORKDIR"
}

# A game in front draws as many frames as a core allows, most of which no
# check looks at: every game a scenario starts draws at most $E2E_MAX_FPS a
# second (15: a frame after an input within a fifteenth of a second; the
# Windows and the portable build at least 30, their own option's least), and
# leaves the machine to the scenario and to others beside it. A scenario
# about the pace of frames sets E2E_MAX_FPS="" first; arguments that choose a
# pace themselves win.
E2E_MAX_FPS="${E2E_MAX_FPS-15}"

# frame_cap [ARGUMENT...] -> the options that hold a game started with those
# arguments to E2E_MAX_FPS, one a line: --max-fps N for a game that carries
# no frame log (the Windows and the portable build), N at least the option's
# least, 30; none for one that does (see frame_cap_settings), nor where no
# cap is wanted
frame_cap()
{
    cap_wanted "$@" && [[ -z "$FRAME_LOG" ]] || return 0
    printf '%s\n' --max-fps $((E2E_MAX_FPS < 30 ? 30 : E2E_MAX_FPS))
}

# frame_cap_settings [ARGUMENT...] -> for a game that carries the frame log,
# ZARKOVIA_FRAMES_A_SECOND=N: its swaps are held back as a display of N Hz
# would hold them (FrameLog.c), a sleep, with the game's own code untouched;
# the game's own cap would watch the clock before each frame, and so take
# more of a machine the busier it is
frame_cap_settings()
{
    cap_wanted "$@" && [[ -n "$FRAME_LOG" ]] || return 0
    echo "ZARKOVIA_FRAMES_A_SECOND=$E2E_MAX_FPS"
}

cap_wanted()
{
    [[ -n "$E2E_MAX_FPS" ]] || return 1
    local argument
    for argument in "$@"; do
        case "$argument" in --max-fps | --max-fps=* | --vsync | --help | --version) return 1 ;; esac
    done
}

# preload_library FILE: the next start_game preloads FILE into the game, in
# front of whatever is preloaded already (the sanitizer runs keep the GL
# driver loaded to the end that way, so that its memory is not taken for
# leaks).
preload_library()
{
    [[ -f "$1" ]] || fail "preload_library: no library '$1'"
    GAME_PRELOAD+=("$1")
}

# preload_settings -> LD_LIBRARY_PATH=... and LD_PRELOAD=..., one a line, for
# the libraries preload_library named; nothing when there are none. LD_PRELOAD splits paths
# at blanks and colons: it names each library alone, and the loader finds it
# through LD_LIBRARY_PATH, which splits only at colons (a checkout path with
# blanks is fine; one with a colon is not supported).
preload_settings()
{
    ((${#GAME_PRELOAD[@]} > 0)) || return 0
    local library folders="" names=""
    for library in "${GAME_PRELOAD[@]}"; do
        folders="${folders:+$folders:}$(dirname "$library")"
        names="${names:+$names }$(basename "$library")"
    done
    printf '%s\n' "LD_LIBRARY_PATH=$folders${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
        "LD_PRELOAD=$names${LD_PRELOAD:+ $LD_PRELOAD}"
}

# log_frames: the next start_game notes the moment of every frame the game
# shows in $FRAME_LOG (FrameLog.c); frame_count and await_frame_after read it.
FRAME_LOG=""
log_frames()
{
    [[ -z "$FRAME_LOG" ]] || return 0
    [[ -f "${ZARKOVIA_FRAME_LOG_LIBRARY:-}" ]] ||
        fail "ZARKOVIA_FRAME_LOG_LIBRARY is not the frame log library: '${ZARKOVIA_FRAME_LOG_LIBRARY:-}'"
    FRAME_LOG="$E2E_ARTEFACTS/frames.log"
    : >"$FRAME_LOG"
    preload_library "$ZARKOVIA_FRAME_LOG_LIBRARY"
    GAME_ENV+=("ZARKOVIA_FRAME_LOG=$FRAME_LOG")
}

# frame_count -> how many frames the game has shown so far. A game that
# cannot carry the frame log (the Windows build under Wine, the portable
# build among its own libraries) gets a mark of the clock instead, "t" and
# microseconds, which game_time_since reads as a frame each tenth of a second.
frame_count()
{
    if [[ -z "$FRAME_LOG" ]]; then
        echo "t${EPOCHREALTIME//[!0-9]/}"
        return 0
    fi
    local last
    last=$(tail -n 1 "$FRAME_LOG" 2>/dev/null | cut -d' ' -f1)
    echo "${last:-0}"
}

# await_frame_after COUNT WHAT: until the game has shown a frame beyond COUNT
await_frame_after() { await --game "$2: a frame after frame $1" frame_beyond "$1"; }

frame_beyond()
{
    local now
    now=$(frame_count)
    AWAIT_SAW="frame $now"
    ((now > $1))
}

# game_time_since MARK -> seconds of play the frames shown after frame MARK
# stand for: the gaps between them from frame MARK + 1 on, each cut to the
# quarter of a second the game's loop simulates at most per frame. Frame
# MARK + 1 may have begun before MARK was taken; what follows began after.
# Prints "FRAMES SECONDS". A line still being written reads as no later than
# the one before.
game_time_since()
{
    if [[ "$1" == t* ]]; then
        awk -v us="$((${EPOCHREALTIME//[!0-9]/} - ${1#t}))" 'BEGIN { printf "%d %.3f\n", us / 1e5, us / 1e6 }'
        return 0
    fi
    awk -v mark="$1" '$1 == mark + 1 { last = $2; n = 1; next }
        $1 > mark + 1 && last != "" { n++; gap = $2 - last; if (gap <= 0) next
                                      if (gap > 250000000) gap = 250000000
                                      total += gap; last = $2 }
        END { printf "%d %.3f\n", n, total / 1e9 }' "$FRAME_LOG"
}

# await_game_time MARK SECONDS WHAT: until the game has played SECONDS after
# frame MARK (taken with frame_count), measured in the frames it showed: time
# that passes in the game, however fast the machine draws
await_game_time() { await --game "$3: ${2} s of play after frame $1" played_since "$1" "$2"; }

played_since()
{
    local frames played
    read -r frames played <<<"$(game_time_since "$1")"
    AWAIT_SAW="$frames frames after frame $1, $played s of play"
    awk -v p="$played" -v w="$2" -v n="$frames" 'BEGIN { exit !(n >= 2 && p >= w) }'
}

# await_drawn_after MARK WHAT: until the game has drawn what an input made
# before frame MARK (frame_count just after the input) did: frame MARK + 1
# may have begun before the input, MARK + 2 takes it in its steps, and a
# screen it opens is drawn from the frame after on. Three frames and three
# steps of play after MARK + 1.
await_drawn_after() { await --game "$2: a frame drawn after the input (frame $1)" drawn_after "$1"; }

drawn_after()
{
    local frames played
    read -r frames played <<<"$(game_time_since "$1")"
    AWAIT_SAW="$frames frames after frame $1, $played s of play"
    awk -v p="$played" -v n="$frames" 'BEGIN { exit !(n >= 3 && p >= 0.025) }'
}

# let_game_see: the game has drawn a frame after everything sent so far (an
# input, a focus change, another program's window)
let_game_see() { await_drawn_after "$(frame_count)" "${1:-the game taking in what was sent}"; }

game_running() { [[ -n "$GAME_PID" && ! -s "$E2E_ARTEFACTS/game.status" ]]; }

# wait_exit: prints the game's exit code (128+N after signal N, with the
# signal named on stderr) once it has ended; fails if it does not.
#   code=$(wait_exit)
wait_exit()
{
    [[ -n "$GAME_PID" ]] || fail "wait_exit: no game was started"
    await "the game ending (pid $GAME_PID)" game_ended_yet
    local code
    code=$(cat "$E2E_ARTEFACTS/game.status")
    if ((code > 128)); then
        local how
        how="killed by signal $((code - 128)) (SIG$(kill -l $((code - 128)) 2>/dev/null || echo '?'))"
        if grep -q 'core dumped' "$E2E_ARTEFACTS/launcher.log" 2>/dev/null; then
            how="$how, core dumped"
        fi
        log "the game was $how"
    fi
    echo "$code"
}

game_ended_yet()
{
    [[ -s "$E2E_ARTEFACTS/game.status" ]] && return 0
    AWAIT_SAW="the game still running, its last line: $(game_output | tail -n 1 | cut -c1-120)"
    return 1
}

# expect_exit CODE: the game ends by itself with CODE, not by a signal.
expect_exit()
{
    local code
    code=$(wait_exit) || exit 1
    ((code <= 128)) || fail "the game was killed by SIG$(kill -l $((code - 128)) 2>/dev/null) instead of exiting with $1"
    assert_eq "exit code" "$1" "$code"
    assert_no_core_dump
}

assert_no_core_dump()
{
    assert_file_lacks "$E2E_ARTEFACTS/launcher.log" 'core dumped' "core dump"
    local core
    for core in "$WORKDIR"/core "$WORKDIR"/core.*; do
        [[ -e "$core" ]] && fail "core dump left in the working directory: $core"
    done
    return 0
}

# The game's stdout and stderr, one after the other.
game_output() { cat "$E2E_ARTEFACTS/game.stdout" "$E2E_ARTEFACTS/game.stderr" 2>/dev/null; }

# find_window: waits for the "ZARKOVIA" window, moves it to (0, 0) so window
# pixels are screen pixels, and gives it the keyboard.
find_window() { find_window_other_than ""; }

# find_new_window: the same for the window that replaces the one found last
# (F11 and Alt+Enter make a new one): until the game has handled the key,
# the old one is still there to be found.
find_new_window() { find_window_other_than "$GAME_WINDOW"; }

# find_window_other_than OLD: the window the game has put in its place on
# the screen. The game maps a new window where the media library guesses,
# draws nothing in it yet, and moves it a moment later; a window moved to
# (0, 0) before that moment would end up centred again (a slow start on a
# busy machine makes the moment long).
FOUND_GEOMETRY=""
find_window_other_than()
{
    local x y w h
    FOUND_GEOMETRY=""
    await --game "a visible window named ZARKOVIA${1:+ other than $1} where the game puts it" window_placed "$1"
    read -r x y w h <<<"$FOUND_GEOMETRY"
    # Moved until it stays there, seen at (0, 0) twice in a row: a window
    # Wine made may still be put where Wine wants it a moment after it showed.
    WINDOW_AT_ORIGIN=0
    await "the window $GAME_WINDOW staying at (0, 0)" window_stays_at_origin
    xdotool windowfocus --sync "$GAME_WINDOW"
    log "window $GAME_WINDOW, $w x $h, placed at ($x, $y) and moved to (0, 0)"
}

# window_placed OLD: a visible ZARKOVIA window other than OLD stands where the
# game puts it; sets GAME_WINDOW and FOUND_GEOMETRY
window_placed()
{
    local id geometry x y w h wantX wantY
    id=$(xdotool search --onlyvisible --name '^ZARKOVIA$' 2>/dev/null | grep -vx -- "${1:-none}" | head -n 1) || true
    if [[ -z "$id" ]]; then
        AWAIT_SAW="no such window"
        return 1
    fi
    geometry=$(window_geometry "$id") || { AWAIT_SAW="window $id, gone again"; return 1; }
    read -r x y w h <<<"$geometry"
    read -r wantX wantY <<<"$(placed_at "$w" "$h")"
    AWAIT_SAW="window $id, $w x $h at ($x, $y)${wantX:+; the game puts it at ($wantX, $wantY)}"
    [[ -z "$wantX" || "$x $y" == "$wantX $wantY" ]] || return 1
    GAME_WINDOW="$id"
    FOUND_GEOMETRY="$geometry"
}

WINDOW_AT_ORIGIN=0
window_stays_at_origin()
{
    local at
    read -r at <<<"$(window_geometry "$GAME_WINDOW" | cut -d' ' -f1,2)"
    AWAIT_SAW="the window at (${at:-none})"
    if [[ "$at" == "0 0" ]]; then
        WINDOW_AT_ORIGIN=$((WINDOW_AT_ORIGIN + 1))
        ((WINDOW_AT_ORIGIN >= 2)) && return 0
        return 1
    fi
    WINDOW_AT_ORIGIN=0
    xdotool windowmove --sync "$GAME_WINDOW" 0 0 2>/dev/null || true
    return 1
}

# placed_at W H -> "X Y" where the game puts a W x H window on this screen:
# centred, and a screen-sized one (fullscreen too) in the top-left corner.
# Prints nothing when GAME_PLACES_WINDOW does not say.
placed_at()
{
    [[ "$GAME_PLACES_WINDOW" == centred ]] || return 0
    local screenW=${E2E_SCREEN%x*} screenH=${E2E_SCREEN#*x}
    echo "$(((screenW - $1) / 2 > 0 ? (screenW - $1) / 2 : 0)) $(((screenH - $2) / 2 > 0 ? (screenH - $2) / 2 : 0))"
}

# window_geometry ID -> "X Y W H" on the screen; fails when there is no such
# window (any more)
window_geometry()
{
    xdotool getwindowgeometry --shell "$1" 2>/dev/null |
        awk -F= '$1=="X"{x=$2} $1=="Y"{y=$2} $1=="WIDTH"{w=$2} $1=="HEIGHT"{h=$2} END{if (h == "") exit 1; print x, y, w, h}'
}

# window_size -> "W H"
window_size()
{
    need_window
    xdotool getwindowgeometry --shell "$GAME_WINDOW" | awk -F= '$1=="WIDTH"{w=$2} $1=="HEIGHT"{h=$2} END{print w, h}'
}

need_window() { [[ -n "$GAME_WINDOW" ]] || fail "call find_window first"; }

# What a window manager's close button does: WM_DELETE_WINDOW.
send_close()
{
    need_window
    [[ -x "${ZARKOVIA_SEND_CLOSE:-}" ]] || fail "ZARKOVIA_SEND_CLOSE is not an executable: '${ZARKOVIA_SEND_CLOSE:-}'"
    "$ZARKOVIA_SEND_CLOSE" "$GAME_WINDOW" || fail "could not send the close request to window $GAME_WINDOW"
}

# --- input: real XTEST events, so isKeyPressed/isButtonPressed see them ------

# move X Y (window pixels): the pointer there, waiting until it is; the move
# is sent again each second.
move()
{
    need_window
    MOVE_SENT=""
    await --game "the pointer at ($1, $2) of window $GAME_WINDOW" pointer_moved "$1" "$2"
}

MOVE_SENT=""
pointer_moved()
{
    local now=${EPOCHREALTIME//[!0-9]/} at
    if [[ -z "$MOVE_SENT" ]] || ((now - MOVE_SENT >= 1000000)); then
        # not --sync: it waits forever when the pointer is already there
        xdotool mousemove --window "$GAME_WINDOW" "$1" "$2"
        MOVE_SENT=$now
    fi
    at=$(pointer_at)
    AWAIT_SAW="the pointer at ($at) on the screen, the window at ($(window_geometry "$GAME_WINDOW" | cut -d' ' -f1,2))"
    [[ "$at" == "$1 $2" ]]
}

# pointer_at -> "X Y" in window pixels (the window sits at (0, 0))
pointer_at()
{
    xdotool getmouselocation --shell | awk -F= '$1=="X"{x=$2} $1=="Y"{y=$2} END{print x, y}'
}

# click X Y [BUTTON]: press, and release once the game has played a few
# steps with the button down (it cannot miss it however slow its frames).
click()
{
    move "$1" "$2"
    mouse_down "${3:-1}"
    held_long_enough "the click at ($1, $2)"
    mouse_up "${3:-1}"
}

# held_long_enough WHAT: a key or button just pressed has been down for a few
# steps of the game (three frames and six steps, see await_drawn_after; a
# game without a frame log, three tenths of a second)
held_long_enough()
{
    await "$1: the game playing a few steps with it down" taken_or_ended "$(frame_count)"
}

# taken_or_ended MARK: drawn_after MARK with six steps of play, or the game
# has ended (a click on QUIT ends it with the button still down)
taken_or_ended()
{
    game_running || return 0
    drawn_after "$1" && played_since "$1" 0.05
}

mouse_down()
{
    HELD_BUTTONS+=("${1:-1}")
    xdotool mousedown "${1:-1}"
}

mouse_up()
{
    xdotool mouseup "${1:-1}"
    forget HELD_BUTTONS "${1:-1}"
}

# press_key KEY (xdotool key names: p, c, Escape, space, Shift_L, Left ...):
# down, and up once the game has played a few steps with it down
press_key()
{
    key_down "$1"
    held_long_enough "the press of $1"
    key_up "$1"
}

# hold_key KEY SECONDS: down for SECONDS of play, measured in the frames the
# game showed meanwhile (see await_game_time)
hold_key()
{
    key_down "$1"
    hold_for "$2" "$1 held"
    key_up "$1"
}

# hold_for SECONDS WHAT: lets SECONDS of play pass, from now, by the game's
# frames (whatever is held stays held)
hold_for() { await_game_time "$(frame_count)" "$1" "$2"; }

key_down()
{
    HELD_KEYS+=("$1")
    xdotool keydown "$1"
}

key_up()
{
    xdotool keyup "$1"
    forget HELD_KEYS "$1"
}

# forget ARRAY VALUE: drop VALUE from the named array
forget()
{
    local -n list="$1"
    local kept=() item
    for item in "${list[@]}"; do [[ "$item" == "$2" ]] || kept+=("$item"); done
    list=("${kept[@]}")
}

# await_line FILE EXTENDED-REGEX WHAT: until a line of FILE (the game's
# output, say) matches
await_line() { await "$3: a line matching /$2/ in $(basename "$1")" line_in "$1" "$2"; }

line_in()
{
    [[ -f "$1" ]] && LC_ALL=C grep -Eq -- "$2" "$1" && return 0
    if [[ -s "$1" ]]; then
        AWAIT_SAW="its last line: $(tail -n 1 "$1" | cut -c1-160)"
    else
        AWAIT_SAW="$(basename "$1") empty or missing"
    fi
    return 1
}

# act_until WHAT ACTION CONDITION...: does ACTION (a command, say a click),
# waits for the frames that show what it did, and tries CONDITION; does
# ACTION again while CONDITION fails, until the deadline. For an input the
# game may take as something else in a slow frame (a click while a screen
# is still loading).
ACT_ACTION=""
act_until()
{
    local what="$1"
    ACT_ACTION="$2"
    shift 2
    await --game "$what" acted_then "$@"
}

acted_then()
{
    local mark saw
    eval "$ACT_ACTION"
    mark=$(frame_count)
    await --game "the frames after $ACT_ACTION" drawn_after "$mark"
    saw="tried $ACT_ACTION"
    "$@" && return 0
    AWAIT_SAW="$saw${AWAIT_SAW:+, then $AWAIT_SAW}"
    return 1
}

# --- pictures ---------------------------------------------------------------

# screenshot NAME -> path of the PNG of the whole screen (kept in artefacts)
screenshot()
{
    local file="$1"
    [[ "$file" == /* ]] || file="$E2E_ARTEFACTS/$file"
    # import picks the format from the name's ending, and only PNG is wanted:
    # judge the file name alone, since folders above it may hold dots.
    [[ "${file##*/}" == *.png ]] || file="$file.png"
    if [[ -x "${ZARKOVIA_SCREEN_PICTURE:-}" ]]; then
        "$ZARKOVIA_SCREEN_PICTURE" grab "$file" || fail "screenshot $file failed"
    else
        # light compression: the default level takes seconds while the game has a core busy
        import -window root -define png:compression-level=1 "$file" || fail "screenshot $file failed"
    fi
    echo "$file"
}

# stopped_screenshot NAME: a screenshot taken with the game stopped, so that
# no play passes while it is taken, however slow; prints its path
stopped_screenshot()
{
    local shot status=0
    kill -STOP "$GAME_PID"
    shot=$(screenshot "$1") || status=$?
    kill -CONT "$GAME_PID"
    ((status == 0)) || fail "screenshot $1 failed"
    echo "$shot"
}

# quick_look HOW FILE [X Y W H]: the look at a picture ScreenPicture.c makes
# (area, rows or brightest), printed; 1 where it does not read that picture
# or was not built, and the caller asks ImageMagick
quick_look()
{
    [[ -x "${ZARKOVIA_SCREEN_PICTURE:-}" ]] || return 1
    local status=0
    "$ZARKOVIA_SCREEN_PICTURE" "$@" || status=$?
    ((status != 3)) || return 1
    ((status == 0)) || fail "$1 of $2: zarkovia_screen_picture failed (exit $status)"
}

# screen_shows NAME PREDICATE [ARGS...]: a screenshot NAME, on which
# "PREDICATE ARGS... SCREENSHOT" holds (a condition for await)
screen_shows()
{
    local name="$1"
    shift
    AWAIT_SHOT=$(screenshot "$name")
    AWAIT_SAW="$(basename "$AWAIT_SHOT") on which $* did not hold"
    "$@" "$AWAIT_SHOT"
}

# area_colour FILE X Y W H -> "R G B", the mean over the rectangle (0..255)
area_colour()
{
    [[ -f "$1" ]] || fail "area_colour: no picture $1"
    quick_look area "$@" && return 0
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -alpha off \
        -format '%[fx:int(255*mean.r+0.5)] %[fx:int(255*mean.g+0.5)] %[fx:int(255*mean.b+0.5)]' info:
}

# rgb_rows FILE X Y W H -> one line "R G B" per pixel of the rectangle, row by row
rgb_rows()
{
    quick_look rows "$@" && return 0
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -alpha off -depth 8 rgb:- | od -An -v -tu1 -w3
}

# pixel FILE X Y -> "R G B"
pixel() { area_colour "$1" "$2" "$3" 1 1; }

# jpeg_complete FILE: the JPEG is there to its last byte (its end marker FF D9)
# and ImageMagick reads it. (lib_capture.sh reads captures strictly.)
jpeg_complete()
{
    [[ -s "$1" && "$(tail -c 2 "$1" | od -An -tx1 | tr -d ' \n')" == ffd9 ]] && identify "$1" >/dev/null 2>&1
}

# max_brightness FILE -> 0..255, the brightest channel value anywhere
max_brightness()
{
    quick_look brightest "$1" && return 0
    convert "$1" -alpha off -format '%[fx:int(255*maxima+0.5)]' info:
}

colour_close()
{
    # colour_close "R G B" R G B TOL
    local -a got
    read -r -a got <<<"$1"
    local i want=("$2" "$3" "$4")
    for i in 0 1 2; do
        local d=$((got[i] - want[i]))
        ((d < 0)) && d=$((-d))
        ((d <= $5)) || return 1
    done
}

# assert_pixel FILE X Y R G B TOLERANCE
assert_pixel()
{
    local got
    got=$(pixel "$1" "$2" "$3")
    colour_close "$got" "$4" "$5" "$6" "$7" ||
        fail "pixel ($2, $3) of $(basename "$1"): expected $4 $5 $6 (±$7), got $got"
}

# assert_area_colour FILE X Y W H R G B TOLERANCE: the rectangle is mostly that colour
assert_area_colour()
{
    local got
    got=$(area_colour "$1" "$2" "$3" "$4" "$5")
    colour_close "$got" "$6" "$7" "$8" "$9" ||
        fail "area ${4}x${5} at ($2, $3) of $(basename "$1"): expected mean $6 $7 $8 (±$9), got $got"
}

assert_not_black()
{
    local max
    max=$(max_brightness "$1")
    ((max > 16)) || fail "$(basename "$1") is all black (brightest channel $max)"
}

# await_not_black NAME: screenshots NAME until something brighter than 16
# shows (the first frames may come late on a loaded machine); prints the
# screenshot's path
await_not_black()
{
    await "something on screen ($1.png not all black)" not_black_now "$1"
    echo "$AWAIT_SHOT"
}

not_black_now()
{
    local max
    AWAIT_SHOT=$(screenshot "$1")
    max=$(max_brightness "$AWAIT_SHOT")
    AWAIT_SAW="brightest channel $max"
    ((max > 16))
}

# --- sound ------------------------------------------------------------------

# OpenAL's wave file is 32-bit float stereo 44.1 kHz; its header is completed
# only at exit, so the samples are read raw, from the end of the "data" chunk
# header (byte 68 behind the writer's 40-byte format chunk). The writer may run
# well ahead of real time on a loaded machine, so the file's last second is
# not "now": a sound an action causes is measured in what was written after a
# mark taken just before the action.
SOUND_FRAME_BYTES=8
SOUND_RATE=44100

# sound_data_start -> byte offset of the first sample, empty before the
# header is written
sound_data_start()
{
    local tag
    tag=$(head -c 256 "$SOUND_FILE" | LC_ALL=C grep -abo data | head -n 1 | cut -d: -f1) || true
    [[ -n "$tag" ]] && echo $((tag + 8))
    return 0
}

need_recording()
{
    [[ -n "$SOUND_FILE" ]] || fail "$1: call record_sound before start_game"
    [[ -f "$SOUND_FILE" ]] || fail "$1: the game has not opened its audio device ($SOUND_FILE missing)"
}

# sound_frames -> how many sample frames the game has played so far
sound_frames()
{
    local start size
    start=$(sound_data_start)
    size=$(stat -c %s "$SOUND_FILE")
    if [[ -z "$start" ]] || ((size < start)); then
        echo 0
    else
        echo $(((size - start) / SOUND_FRAME_BYTES))
    fi
}

# sound_mark -> a mark for sound_rms_since: take it just before the action
#   mark=$(sound_mark); click ...; assert_sound_since "$mark" 0.5 above 0.01
sound_mark()
{
    need_recording sound_mark
    sound_frames
}

# sound_rms_since MARK SECONDS -> RMS (both channels) of the first SECONDS the
# game played after MARK, once it has played them.
sound_rms_since()
{
    need_recording sound_rms_since
    local mark="$1" want start
    want=$(awk -v s="$2" 'BEGIN { printf "%d", s * 44100 }')
    await --game "$2 s of sound played after the mark" sound_played "$mark" "$want"
    start=$(sound_data_start)
    # An exact byte range: the recording grows while it is read, and a reader
    # cut off by a closed pipe would fail the scenario under pipefail.
    dd if="$SOUND_FILE" iflag=skip_bytes,count_bytes bs=65536 status=none \
        skip=$((start + mark * SOUND_FRAME_BYTES)) count=$((want * SOUND_FRAME_BYTES)) |
        sox -t raw -e floating-point -b 32 -r "$SOUND_RATE" -c 2 - -n stat 2>&1 |
        awk '/^RMS +amplitude/ { print $3 }'
}

sound_played()
{
    local frames
    frames=$(sound_frames)
    ((frames >= $1)) || fail "the sound recording started again after the mark (the audio device was reopened)"
    AWAIT_SAW="$(((frames - $1) * 1000 / SOUND_RATE)) ms of sound after the mark"
    ((frames >= $1 + $2))
}

# sound_rms SECONDS -> RMS of the last SECONDS recorded so far, for a log line;
# assertions measure from a mark instead.
sound_rms()
{
    need_recording sound_rms
    local frames want
    frames=$(sound_frames)
    want=$(awk -v s="$1" 'BEGIN { printf "%d", s * 44100 }')
    ((want < frames)) || want=$frames
    ((want > 0)) || { echo 0; return 0; }
    sound_rms_since $((frames - want)) "$(awk -v f="$want" 'BEGIN { print f / 44100 }')"
}

# assert_sound_since MARK SECONDS above|below LEVEL: the first SECONDS played
# after MARK
assert_sound_since()
{
    local rms
    rms=$(sound_rms_since "$1" "$2") || exit 1
    case "$3" in
        above) assert_compare "sound RMS over $2 s after the mark" "$rms" ">" "$4" ;;
        below) assert_compare "sound RMS over $2 s after the mark" "$rms" "<" "$4" ;;
        *) fail "assert_sound_since: say above or below, not '$3'" ;;
    esac
}

# assert_sound SECONDS above|below LEVEL: the next SECONDS the game plays,
# from now on (call it once the change to hear has shown on screen)
assert_sound()
{
    local mark
    mark=$(sound_mark) || exit 1
    assert_sound_since "$mark" "$1" "$2" "$3"
}

# --- clean-up ---------------------------------------------------------------

e2e_cleanup()
{
    local status=$?
    set +eu
    local hook
    for hook in "${CLEANUP_HOOKS[@]}"; do "$hook"; done
    if [[ -n "$XVFB_PID" ]]; then
        local item
        for item in "${HELD_KEYS[@]}"; do xdotool keyup "$item"; done
        for item in "${HELD_BUTTONS[@]}"; do xdotool mouseup "$item"; done
    fi
    if game_running; then
        # A game stopped by a scenario takes no signal but this one.
        kill -CONT "$GAME_PID" 2>/dev/null
        kill -TERM "$GAME_PID" 2>/dev/null
        poll_quiet game_ended_yet || kill -KILL "$GAME_PID" 2>/dev/null
    fi
    if [[ -n "$XVFB_PID" ]]; then
        kill -TERM "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
    fi
    wait 2>/dev/null
    if ((status != 0 || E2E_FAILED)); then
        local out
        for out in game.stdout game.stderr; do
            if [[ -s "$E2E_ARTEFACTS/$out" ]]; then
                echo "--- last lines of $out ---" >&2
                tail -n 20 "$E2E_ARTEFACTS/$out" >&2
            fi
        done
        echo "[$E2E_NAME] artefacts kept in $E2E_ARTEFACTS" >&2
    fi
    exit "$status"
}

# A fresh artefacts folder per run (modes restored first: a scenario may have
# left a read-only folder behind).
if [[ -d "$E2E_ARTEFACTS" ]]; then
    chmod -R u+rwX "$E2E_ARTEFACTS" 2>/dev/null || true
    rm -rf -- "$E2E_ARTEFACTS"
fi
mkdir -p "$E2E_ARTEFACTS"
trap e2e_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
