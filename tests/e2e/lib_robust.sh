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
# case reaches by pressing C (a capture never replaces a file: it would take
# the next free number).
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
        kill -CONT "$GAME_PID" 2>/dev/null || true
        kill -TERM "$GAME_PID" 2>/dev/null || true
        poll_quiet game_ended_yet || kill -KILL "$GAME_PID" 2>/dev/null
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

# robust_await WHAT PREDICATE: screenshots until PREDICATE SCREENSHOT holds;
# fails saying what the player did not see
robust_await()
{
    local what="$1"
    shift
    await --game "$ROBUST_CASE: $what showing" screen_shows "$ROBUST_CASE_DIR/waiting.png" "$@"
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
    let_game_see "the click on the play button"
    return 1
}

# robust_reach_until_gone STAGE: what robust_reach does, for a game expected
# to stop on the way: the same actions, retried while the game still runs,
# each once the frames after the last show what it did (until the deadline:
# wait_exit then says the game did not stop). Each runs in a subshell, since
# the window may vanish under it.
robust_reach_until_gone()
{
    case "$1" in
        start | menu) return 0 ;;
        game | pause) ;;
        *) fail "robust_reach_until_gone: no stage '$1'" ;;
    esac
    game_running || return 0
    (find_window) 2>/dev/null || return 0
    GAME_WINDOW=$(xdotool search --onlyvisible --name '^ZARKOVIA$' 2>/dev/null | head -n 1) || return 0
    poll_quiet robust_act_unless_gone "$1" || true
}

# robust_act_unless_gone STAGE: true once the game has ended; else one more
# try at the way to STAGE, and false
robust_act_unless_gone()
{
    game_running || return 0
    if [[ "$1" == pause ]] && in_game "$(screenshot "$ROBUST_CASE_DIR/before_pause.png")"; then
        (press_key p) 2>/dev/null || xdotool keyup p
    else
        (click "${GAME_PLAY_BUTTON[@]}" && move 5 1075) 2>/dev/null || xdotool mouseup 1
    fi
    (let_game_see "the try at $1") 2>/dev/null || true
    ! game_running
}

# --- outcomes -----------------------------------------------------------------

# fatal STAGE FILE [REASON]
fatal()
{
    local stage="$1" file="$2" reason="${3:-}" code lines
    start_game
    robust_reach_until_gone "$stage"
    code=$(wait_exit) || exit 1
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
    hold_for 0.5 "$ROBUST_CASE: playing on at $stage"
    game_running || fail "$ROBUST_CASE: the game ended at $stage (exit $(cat "$E2E_ARTEFACTS/game.status"))"
    assert_not_black "$(screenshot "$ROBUST_CASE_DIR/$stage.png")"
    [[ $# -eq 0 ]] || "$@"
    send_close
    expect_exit 0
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

# --- what the player sees and hears while it plays on ---------------------------

# A shot: the picture's own colours, the same test as the scenario of shots.
BULLET_COLOUR='r > 200 && g > 240 && b > 240'

# fire_and_look NAME: holds the fire key with the ship standing still, for
# 0.6 s of play (three shots in flight), and prints the path of a screenshot
# taken then, with the game stopped so that the shots are where they were.
fire_and_look()
{
    local shot
    key_down space
    hold_for 0.6 "$ROBUST_CASE: the fire key held"
    kill -STOP "$GAME_PID"
    shot=$(screenshot "$ROBUST_CASE_DIR/$1.png")
    kill -CONT "$GAME_PID"
    key_up space
    echo "$shot"
}

# bullet_pixels SCREENSHOT: pixels of a shot's colours in the column above the
# middle of the ship that the backdrop does not have there (the backdrop has
# white stars).
bullet_pixels()
{
    local left right middle
    read -r left right <<<"$(ship_span "$1" "$(ship_rows "$1" | cut -d' ' -f1)")"
    [[ "$left" != none ]] || fail "$ROBUST_CASE: no ship to fire from on $(basename "$1")"
    middle=$(((left + right) / 2))
    python3 - "$1" "$ZARKOVIA_RESOURCES/res/Game Background.dat" $((middle - 6)) <<'PYTHON'
import struct, subprocess, sys
shot, backdrop, x0 = sys.argv[1], sys.argv[2], int(sys.argv[3])
w, h = 12, 540
screen = subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x0}+0", "+repage", "-alpha", "off", "-depth", "8", "rgb:-"],
                        check=True, capture_output=True).stdout
data = open(backdrop, "rb").read()
width = struct.unpack("<I", data[:4])[0]
bullet = lambda r, g, b: r > 200 and g > 240 and b > 240
count = 0
for y in range(h):
    for x in range(w):
        r, g, b = screen[(y * w + x) * 3:(y * w + x) * 3 + 3]
        i = 8 + (y * width + x0 + x) * 4
        if bullet(r, g, b) and tuple(data[i:i + 3]) != (r, g, b):
            count += 1
print(count)
PYTHON
}

# shots_shown / no_shots_shown: the shots fired are on screen, or not at all
shots_shown()
{
    key_down space
    hold_for 0.6 "$ROBUST_CASE: the fire key held"
    await_shots_in_view "$ROBUST_CASE: shot pixels above the ship (more than 20)" "$ROBUST_CASE_DIR/firing.png"
    key_up space
}

# await_shots_in_view WHAT SCREENSHOT: with the fire held, looks (the game
# stopped for each look) until more than 20 pixels of shots show in the column
# above the ship: a shot has just left the top, or the next is still by the
# ship, now and then, and the look after a little more play sees them.
await_shots_in_view() { await --game "$1" shots_in_view "$2"; }

shots_in_view()
{
    local count
    kill -STOP "$GAME_PID"
    AWAIT_SHOT=$(screenshot "$1")
    kill -CONT "$GAME_PID"
    count=$(bullet_pixels "$AWAIT_SHOT")
    AWAIT_SAW="$count shot pixels above the ship"
    ((count > 20)) && return 0
    hold_for 0.05 "firing on"
    return 1
}
no_shots_shown()
{
    local count
    count=$(bullet_pixels "$(fire_and_look firing)")
    assert_eq "$ROBUST_CASE: shot pixels above the ship" 0 "$count"
}

# The rows the ship can be in: it starts at row 540 and its shots only push
# it down. Only those rows are looked at: the score above them and the pause
# hint below, their letters anti-aliased over a passing rock, can blend into
# one of the ship's many colours.
SHIP_ROWS=(520 990) # first, last

# ship_rows SCREENSHOT -> "TOP BOTTOM": the first and last of those rows
# showing one of the ship's own colours but a shot's, "none none" without any
ship_rows()
{
    local palette
    palette=$(ship_palette)
    rgb_rows "$1" 0 "${SHIP_ROWS[0]}" 1920 $((SHIP_ROWS[1] - SHIP_ROWS[0] + 1)) |
        awk -v first="${SHIP_ROWS[0]}" '
             FNR == NR { r = $1; g = $2; b = $3; if (!('"$BULLET_COLOUR"')) own[$1" "$2" "$3] = 1; next }
             (($1" "$2" "$3) in own) { y = first + int((FNR - 1) / 1920); if (top == "") top = y; bottom = y }
             END { if (top == "") print "none none"; else print top, bottom }' "$palette" -
}

# ship_invisible: no colour of the ship's picture where the ship would be
ship_invisible()
{
    assert_eq "$ROBUST_CASE: rows showing the ship" "none none" "$(ship_rows "$(screenshot "$ROBUST_CASE_DIR/no_ship.png")")"
}

# no_boost_energy: the default ship's empty boost bar (the shipped file gives
# a full one, and a ship with no energy gains none from the rocks it shoots)
no_boost_energy()
{
    local shot
    shot=$(screenshot "$ROBUST_CASE_DIR/default_ship.png")
    assert_eq "$ROBUST_CASE: blue pixels of the boost bar" 0 "$(count_pixels "$shot" 20 50 250 20 'r < 60 && g < 60 && b > 200')"
}

# upper_half_shown PICTURE X Y: a packed picture cut in half, drawn unscaled
# with its top-left corner at (X, Y), shows its upper half as it is and
# nothing of its lower half (rows next to the cut left out). The pointer is
# moved away first, so that no button is lit.
upper_half_shown()
{
    move 5 1075
    HALF_SHOWN=""
    poll_quiet half_shown_now "$@" || true
    read -r upper lower <<<"$HALF_SHOWN"
    log "$ROBUST_CASE: $1 on screen: $upper of its upper half, $lower of its lower half"
    assert_compare "$ROBUST_CASE: share of the upper half of $1 shown" "$upper" ">=" 0.9
    assert_compare "$ROBUST_CASE: share of the lower half of $1 shown" "$lower" "<=" 0.02
}

# half_shown_now PICTURE X Y: HALF_SHOWN becomes "UPPER LOWER", the shares
# of the picture's halves on a screenshot now; true once the upper half shows
HALF_SHOWN=""
half_shown_now()
{
    local shot fractions upper
    shot=$(screenshot "$ROBUST_CASE_DIR/half.png")
    fractions=$(python3 - "$shot" "$ZARKOVIA_RESOURCES/res/$1" "$2" "$3" <<'PYTHON'
import struct, subprocess, sys
shot, picture, x0, y0 = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
data = open(picture, "rb").read()
w, h = struct.unpack("<II", data[:8])
screen = subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x0}+{y0}", "+repage", "-alpha", "off", "-depth", "8", "rgb:-"],
                        check=True, capture_output=True).stdout
same = {True: [0, 0], False: [0, 0]}
for y in list(range(0, h // 2 - 2)) + list(range(h // 2 + 2, h)):
    for x in range(w):
        i = 8 + (y * w + x) * 4
        if data[i + 3] != 255:
            continue
        shown = screen[(y * w + x) * 3:(y * w + x) * 3 + 3]
        upper = y < h // 2
        same[upper][1] += 1
        if all(abs(a - b) <= 2 for a, b in zip(shown, data[i:i + 3])):
            same[upper][0] += 1
print("%.3f %.3f" % (same[True][0] / max(1, same[True][1]), same[False][0] / max(1, same[False][1])))
PYTHON
    )
    HALF_SHOWN=$fractions
    read -r upper _ <<<"$fractions"
    awk -v u="$upper" 'BEGIN { exit !(u >= 0.9) }'
}

# half_ship_shown: the ship cut in half shows its upper 60 rows (of 120)
half_ship_shown()
{
    local top bottom
    read -r top bottom <<<"$(ship_rows "$(screenshot "$ROBUST_CASE_DIR/half_ship.png")")"
    [[ "$top" != none ]] || fail "$ROBUST_CASE: no ship on screen"
    log "$ROBUST_CASE: the ship shows in rows $top to $bottom"
    assert_compare "$ROBUST_CASE: rows of the half ship" "$((bottom - top + 1))" "<=" 61
    assert_compare "$ROBUST_CASE: rows of the half ship" "$((bottom - top + 1))" ">=" 40
}

# hud_state SCREENSHOT -> what changes when a rock breaks: the length of the
# health bar (a rock touched the ship) and the white of the score (a shot hit)
hud_state()
{
    echo "$(red_pixels "$1" 20 20 300 25) $(count_pixels "$1" 1600 25 300 50 'r > 240 && g > 240 && b > 240')"
}

# shots_silent: shots make no sound (the case leaves nothing else to hear). A
# rock breaking may play its own sound: such a try is taken again. A shot
# column meets a falling rock in a good third of such tries, so there are
# many; the screen is looked at with the game stopped, so that a try lasts
# its 0.6 s of play however slow the look.
shots_silent()
{
    local try before mark rms
    for try in $(seq 10); do
        before=$(hud_state "$(stopped_screenshot "$ROBUST_CASE_DIR/before_shots.png")")
        mark=$(sound_mark)
        hold_key space 0.6
        rms=$(sound_rms_since "$mark" 0.6) || exit 1
        if [[ "$(hud_state "$(stopped_screenshot "$ROBUST_CASE_DIR/after_shots.png")")" != "$before" ]]; then
            log "$ROBUST_CASE: a rock broke while firing (try $try)"
            continue
        fi
        log "$ROBUST_CASE: sound of 0.6 s of shots: RMS $rms"
        assert_compare "$ROBUST_CASE: sound RMS of 0.6 s of shots" "$rms" "<" 0.001
        return 0
    done
    fail "$ROBUST_CASE: rocks broke during each of ten tries"
}

# shots_audible: the fire sound plays (the recording hears what is there)
shots_audible()
{
    local mark
    mark=$(sound_mark)
    hold_key space 0.6
    assert_sound_since "$mark" 0.6 above 0.01
}

# rock_breaks_silent: from the moment the recording is quiet until a rock has
# touched the ship (the health bar got shorter), nothing is heard
rock_breaks_silent()
{
    local mark full shot deadline frames
    await_quiet
    # The mark before the look at the health bar: a rock that breaks between
    # the two is heard after the mark.
    mark=$(sound_mark)
    full=$(red_pixels "$(screenshot "$ROBUST_CASE_DIR/before_rock.png")" 20 20 300 25)
    await --game "$ROBUST_CASE: a rock touching the ship (the health bar shorter than $full pixels)" \
        health_below "$full"
    # The sound would start in the step that broke the rock: take 0.3 s more.
    frames=$(($(sound_mark) - mark + 13230))
    assert_compare "$ROBUST_CASE: sound RMS from before the rock until after it broke" \
        "$(sound_rms_since "$mark" "$(awk -v f="$frames" 'BEGIN { print f / 44100 }')")" "<" 0.001
}

# health_below PIXELS: the health bar on a screenshot now is shorter
health_below()
{
    local now
    AWAIT_SHOT=$(screenshot "$ROBUST_CASE_DIR/waiting_for_rock.png")
    now=$(red_pixels "$AWAIT_SHOT" 20 20 300 25)
    AWAIT_SAW="the health bar $now pixels"
    ((now < $1))
}

# await_quiet: until a tenth of a second passes in silence
await_quiet() { await --game "$ROBUST_CASE: a tenth of a second of silence" quiet_tenth; }

quiet_tenth()
{
    local rms
    rms=$(sound_rms_since "$(sound_mark)" 0.1)
    AWAIT_SAW="RMS $rms over a tenth of a second"
    awk -v r="$rms" 'BEGIN { exit !(r < 0.001) }'
}

# wide_ship HEALTH: a ship as wide as the window, so that every rock breaks on
# it, and health for many of them
wide_ship()
{
    python3 -c 'import struct, sys
w, h = 3300, 20
sys.stdout.buffer.write(struct.pack("<II", w, h) + bytes([200, 40, 40, 255]) * (w * h))' >"$WORKDIR/wide.dat"
    replace_file_from Resources/res/Ship.dat "$WORKDIR/wide.dat"
    replace_file Resources/Data/playerData.vexamod $'4.05\n10\n'"$1"$'\n100\n'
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
        await_line "$GAME_STDOUT" "VexaLogger: .*Resources/Capture/Capture$number\.jpg" "$ROBUST_CASE: the warning after C"
        warns_once "Resources/Capture/Capture$number\.jpg"
    done
    in_game "$(screenshot "$ROBUST_CASE_DIR/after_captures.png")" || fail "$ROBUST_CASE: the game screen is gone after C"
}
