# shellcheck shell=bash disable=SC2034  # variables are for the scenarios
# Helpers for the scenarios of broken installations: a table of cases, each a
# fresh working directory with one thing broken, the real game started in it,
# taken as far as the screen that needs the broken file, and the outcome the
# game owes the player checked:
#
#   fatal STAGE FILE [REASON]: the game stops by itself at STAGE with exit
#       code 1 and one "ZARKOVIA cannot go on" line naming FILE (and REASON,
#       an extended regex), within a few seconds;
#   plays_on STAGE: the game gets to STAGE, keeps running and drawing, and
#       closes with exit code 0 when the player closes the window.
#
# STAGE is the screen the player reaches: start (the loading screen), menu,
# game (the play button clicked, a few shots fired), pause (P in a game),
# gameover. Every case starts with earlier captures in Resources/Capture,
# which must come out unchanged, and ends with no core dump and no
# sanitizer report. Source after lib_menu.sh, lib_game.sh and lib_world.sh.
#
#   robust_case "Play Button.dat missing"
#   remove_file "Resources/res/Play Button.dat"
#   fatal menu "Resources/res/Play Button.dat" "is missing"

ROBUST_CASES=0
ROBUST_OUTCOMES="$E2E_ARTEFACTS/outcomes.txt"
: >"$ROBUST_OUTCOMES"
ROBUST_CASE=""
ROBUST_CASE_DIR=""
ROBUST_CASE_START=0
# The earlier captures each case starts with: file name -> checksum.
declare -A ROBUST_KEPT=()

# robust_case NAME: a fresh working directory for the next case.
robust_case()
{
    robust_no_game_left
    ROBUST_CASE="$1"
    ROBUST_CASES=$((ROBUST_CASES + 1))
    ROBUST_CASE_DIR="$E2E_ARTEFACTS/cases/$(printf '%02d' "$ROBUST_CASES")-$(tr -c 'A-Za-z0-9._-' '_' <<<"$1" | sed 's/_*$//')"
    ROBUST_CASE_START=$SECONDS
    mkdir -p "$ROBUST_CASE_DIR"
    GAME_PID=""
    GAME_WINDOW=""
    SOUND_FILE=""
    ALSOFT_CONFIG=""
    prepare_workdir
    robust_seed_captures
    log "case $ROBUST_CASES: $1"
}

# Captures of earlier games, as the player left them, under numbers that no
# case reaches by pressing C (a new game's captures replace those of earlier
# games under the same numbers, since every game counts from 0).
robust_seed_captures()
{
    local name
    ROBUST_KEPT=()
    for name in Capture7.jpg Capture12.jpg Capture-5.jpg; do
        convert -size 64x36 "plasma:red-blue" -quality 80 "$WORKDIR/Resources/Capture/$name"
        ROBUST_KEPT[$name]=$(md5sum <"$WORKDIR/Resources/Capture/$name")
    done
}

# Ends a case whose game is still running (after a failure or by mistake).
robust_no_game_left()
{
    if [[ -n "$GAME_PID" ]] && game_running; then
        kill -TERM "$GAME_PID" 2>/dev/null || true
        local i
        for ((i = 0; i < 30; ++i)); do game_running || break; sleep 0.1; done
        game_running && kill -KILL "$GAME_PID" 2>/dev/null
    fi
    return 0
}

# robust_done OUTCOME: the checks every case ends with, and one line of the
# outcome table.
robust_done()
{
    local name
    cp "$GAME_STDOUT" "$GAME_STDERR" "$ROBUST_CASE_DIR/" 2>/dev/null || true
    assert_no_core_dump
    assert_file_lacks "$GAME_STDERR" 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: UndefinedBehavior' \
        "$ROBUST_CASE: sanitizer report"
    if [[ -d "$WORKDIR/Resources/Capture" ]]; then
        chmod u+rwx "$WORKDIR/Resources/Capture" 2>/dev/null || true
        for name in "${!ROBUST_KEPT[@]}"; do
            [[ -f "$WORKDIR/Resources/Capture/$name" ]] || fail "$ROBUST_CASE: the earlier capture $name is gone"
            assert_eq "$ROBUST_CASE: checksum of the earlier capture $name" "${ROBUST_KEPT[$name]}" \
                "$(md5sum <"$WORKDIR/Resources/Capture/$name")"
        done
    fi
    printf '%-52s %-40s %3ss\n' "$ROBUST_CASE" "$1" "$((SECONDS - ROBUST_CASE_START))" | tee -a "$ROBUST_OUTCOMES" >&2
}

# --- reaching the screens ---------------------------------------------------

# robust_menu_showing SCREENSHOT: the menu backdrop, darkened by a tenth, in a
# corner no item covers (independent of the buttons and fonts, which a case
# may have broken)
robust_menu_showing()
{
    local picture="$ZARKOVIA_RESOURCES/res/Main Menu Background.png" shown original
    shown=$(channel_sum "$1" 100 100 300 200)
    original=$(channel_sum "$picture" 100 100 300 200)
    awk -v a="$shown" -v b="$original" 'BEGIN { exit !(b > 30 && a / b > 0.85 && a / b < 0.95) }'
}

# robust_await WHAT PREDICATE: screenshots until PREDICATE SCREENSHOT holds,
# up to 10 s; fails saying what the player did not see
robust_await()
{
    local what="$1" deadline=$((SECONDS + 10)) shot
    shift
    while :; do
        game_running || fail "$ROBUST_CASE: the game ended while waiting for $what (exit $(cat "$E2E_ARTEFACTS/game.status"))"
        shot=$(screenshot "$ROBUST_CASE_DIR/waiting.png")
        "$@" "$shot" && return 0
        ((SECONDS < deadline)) || fail "$ROBUST_CASE: $what did not show within 10 s (see $shot)"
        sleep 0.2
    done
}

# robust_reach STAGE: takes a running game to STAGE as a player would.
robust_reach()
{
    find_window
    case "$1" in
        start) ;;
        menu) robust_await "the main menu" robust_menu_showing ;;
        game)
            start_playing
            # A few shots and a move: the bullet picture, the fire sound.
            key_down space
            hold_key d 0.5
            key_up space
            ;;
        pause)
            start_playing
            press_key p
            robust_await "the pause screen" shows_menu_backdrop
            ;;
        gameover) robust_await "the game-over display" robust_game_over_after_play ;;
        *) fail "robust_reach: no stage '$1'" ;;
    esac
}

# The play button, then the game-over display (a modifier file with health 0).
robust_game_over_after_play()
{
    is_game_over "$1" && return 0
    click "${GAME_PLAY_BUTTON[@]}"
    move 5 1075
    return 1
}

# robust_reach_until_gone STAGE: what robust_reach does, for a game expected
# to stop on the way: the same actions, retried while the game still runs.
# Each runs in a subshell, since the window may vanish under it.
robust_reach_until_gone()
{
    local deadline=$((SECONDS + 15))
    case "$1" in
        start | menu) return 0 ;;
        game | pause) ;;
        *) fail "robust_reach_until_gone: no stage '$1'" ;;
    esac
    game_running || return 0
    (find_window 10) || return 0
    GAME_WINDOW=$(xdotool search --onlyvisible --name '^ZARKOVIA$' 2>/dev/null | head -n 1) || return 0
    sleep 0.5
    while game_running && ((SECONDS < deadline)); do
        if [[ "$1" == pause ]] && in_game "$(screenshot "$ROBUST_CASE_DIR/before_pause.png")"; then
            (press_key p) 2>/dev/null || xdotool keyup p
        else
            (click "${GAME_PLAY_BUTTON[@]}" && move 5 1075) 2>/dev/null || xdotool mouseup 1
        fi
        sleep 1
    done
}

# --- outcomes -----------------------------------------------------------------

# fatal STAGE FILE [REASON]
fatal()
{
    local stage="$1" file="$2" reason="${3:-}" code lines
    start_game
    robust_reach_until_gone "$stage"
    code=$(wait_exit 10) || exit 1
    ((code <= 128)) || fail "$ROBUST_CASE: the game was killed by SIG$(kill -l $((code - 128)) 2>/dev/null)"
    assert_eq "$ROBUST_CASE: exit code" 1 "$code"
    lines=$(grep -c 'ZARKOVIA cannot go on: ' "$GAME_STDOUT" || true)
    assert_eq "$ROBUST_CASE: lines saying why the game stops" 1 "$lines"
    assert_file_contains "$GAME_STDOUT" "ZARKOVIA cannot go on: .*\"$(robust_regex "$file")\"" "$ROBUST_CASE: the file named"
    [[ -z "$reason" ]] || assert_file_contains "$GAME_STDOUT" "ZARKOVIA cannot go on: .*$reason" "$ROBUST_CASE: the reason"
    robust_done "exit 1 at $stage: $(grep -o '" [a-z][^"]*$' "$GAME_STDOUT" | head -n 1 | cut -c3- | cut -c1-60)"
}

# plays_on STAGE [CHECK...]: CHECK is a command run once the stage is
# reached (e.g. a sound or output check)
plays_on()
{
    local stage="$1"
    shift
    start_game
    robust_reach "$stage"
    sleep 0.5
    game_running || fail "$ROBUST_CASE: the game ended at $stage (exit $(cat "$E2E_ARTEFACTS/game.status"))"
    assert_not_black "$(screenshot "$ROBUST_CASE_DIR/$stage.png")"
    [[ $# -eq 0 ]] || "$@"
    send_close
    expect_exit 0 10
    assert_file_lacks "$GAME_STDOUT" 'cannot go on' "$ROBUST_CASE: a fatal line"
    robust_done "plays on at $stage, exit 0"
}

# robust_regex TEXT: TEXT as a literal extended regex
robust_regex() { sed 's/[][\.*^$(){}?+|/]/\\&/g' <<<"$1"; }

# --- checks for plays_on --------------------------------------------------------

# says_on_stdout REGEX: a line of the game's standard output matches
says_on_stdout() { assert_file_contains "$GAME_STDOUT" "$1" "$ROBUST_CASE: standard output"; }
# says_on_stderr REGEX: the media library's error stream
says_on_stderr() { assert_file_contains "$GAME_STDERR" "$1" "$ROBUST_CASE: standard error"; }
# warns_once REGEX: exactly one warning line of the game matches
warns_once()
{
    # Bytes of a garbage file may be quoted in the warning: match bytes, not characters.
    assert_eq "$ROBUST_CASE: warnings matching /$1/" 1 "$(LC_ALL=C grep -acE "VexaLogger: .*$1" "$GAME_STDOUT" || true)"
}
# warns_never: no warning of the game at all
warns_never() { LC_ALL=C assert_file_lacks "$GAME_STDOUT" 'VexaLogger: ' "$ROBUST_CASE: warning"; }

# silent_for SECONDS: the recording's last SECONDS are silence
silent_for() { assert_sound "$1" below 0.001; }

# resident_below MIB: the game holds less than MIB of memory
resident_below()
{
    local kib
    kib=$(awk '/^VmHWM:/ { print $2 }' "/proc/$GAME_PID/status")
    log "$ROBUST_CASE: peak resident memory $((kib / 1024)) MiB"
    assert_compare "$ROBUST_CASE: peak resident memory in MiB" "$((kib / 1024))" "<" "$1"
}

# all_of CHECK... : several checks, each a single word or a quoted command
all_of()
{
    local check
    for check in "$@"; do eval "$check"; done
}

# --- breaking files -------------------------------------------------------------

# cut_file PATH BYTES: the file holds only its first BYTES bytes
cut_file()
{
    own_copy "$1"
    truncate -s "$2" "$WORKDIR/$1"
}

# half_of PATH: the size of a packed picture with half its pixel block
half_of()
{
    local width height
    read -r width height < <(od -An -tu4 -N8 "$ZARKOVIA_RESOURCES/${1#Resources/}")
    echo $((8 + width * height * 2))
}

# garbage_file PATH BYTES: the same BYTES pseudo-random bytes on every run
garbage_file()
{
    mkdir -p "$(dirname "$WORKDIR/$1")"
    rm -f -- "$WORKDIR/$1"
    python3 -c 'import random, sys
random.seed(7)
sys.stdout.buffer.write(bytes(random.getrandbits(8) for _ in range(int(sys.argv[1]))))' "$2" >"$WORKDIR/$1"
}

# wav_claiming PATH DATA-BYTES: a 16-bit mono WAV of 50 silent samples whose
# data chunk claims DATA-BYTES
wav_claiming()
{
    python3 -c 'import struct, sys
claim = int(sys.argv[1])
sys.stdout.buffer.write(b"RIFF" + struct.pack("<I", 136) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 1, 8000, 16000, 2, 16)
                        + b"data" + struct.pack("<I", claim) + bytes(100))' "$2" >"$WORKDIR/$1.new"
    rm -f -- "$WORKDIR/$1"
    mv "$WORKDIR/$1.new" "$WORKDIR/$1"
}

# bmp_claiming PATH WIDTH HEIGHT: a 154-byte BMP that declares WIDTH x HEIGHT
bmp_claiming()
{
    python3 -c 'import struct, sys
w, h = int(sys.argv[1]), int(sys.argv[2])
sys.stdout.buffer.write(b"BM" + struct.pack("<IHHI", 154, 0, 0, 54)
                        + struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, 0, 0, 0, 0, 0) + bytes(100))' "$2" "$3" >"$WORKDIR/$1.new"
    rm -f -- "$WORKDIR/$1"
    mv "$WORKDIR/$1.new" "$WORKDIR/$1"
}

# make_pipe PATH: a named pipe in place of the file (no one ever writes to it)
make_pipe()
{
    mkdir -p "$(dirname "$WORKDIR/$1")"
    rm -rf -- "${WORKDIR:?}/$1"
    mkfifo "$WORKDIR/$1"
}

# make_link PATH TARGET: a symbolic link in place of the file
make_link()
{
    mkdir -p "$(dirname "$WORKDIR/$1")"
    rm -rf -- "${WORKDIR:?}/$1"
    ln -s "$2" "$WORKDIR/$1"
}

# make_folder PATH: an empty folder in place of the file
make_folder()
{
    rm -rf -- "${WORKDIR:?}/$1"
    mkdir -p "$WORKDIR/$1"
}

# capture_warns NUMBER...: C pressed once per number; each press writes
# nothing and one warning names its capture file
capture_warns()
{
    local number
    for number in "$@"; do
        press_key c
        sleep 0.5
        warns_once "Resources/Capture/Capture$number\.jpg"
    done
    in_game "$(screenshot "$ROBUST_CASE_DIR/after_captures.png")" || fail "$ROBUST_CASE: the game screen is gone after C"
}
