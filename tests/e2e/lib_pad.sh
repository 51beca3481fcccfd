# shellcheck shell=bash disable=SC2034  # variables are for the scenarios
# The emulated gamepad: a library preloaded into the game (FakePad.c) that
# answers SFML's libudev and joystick calls, driven from here through a
# control folder. Source after lib.sh.
#
#   use_pad [VENDOR=045e] [PRODUCT=028e] [NAME=...] [AXES=...] [BUTTONS=11]
#   start_game            # the game now sees the pad whenever it is plugged
#   pad_plug
#   pad_tap start         # press, 0.1 s, release
#   pad_axis X 32767      # the left stick fully right
#   pad_unplug
#
# Environment: ZARKOVIA_FAKE_PAD (the library), ZARKOVIA_PAD_PROBE (the probe).
# The defaults are an Xbox 360 pad under Linux's xpad driver: buttons a b x y
# lb rb back start guide ls rs are 0 .. 10, axes X Y Z RX RY RZ HAT0X HAT0Y
# (js numbers 0 .. 7), the triggers (Z, RZ) resting at -32767.

PAD_DIR="$E2E_ARTEFACTS/pad"
PAD_AXES=""
PAD_ENV=()
PAD_PROBE_PID=""
PAD_PROBE_FD=""
PAD_PROBE_OUT="$E2E_ARTEFACTS/pad/probe.out"

# use_pad [SETTING=VALUE...]: the next start_game runs with the pad preloaded,
# unplugged. Settings: VENDOR and PRODUCT (hex), NAME, AXES (evdev axis names
# in js order, each NAME[=REST], e.g. "X,Y,RX,RY,HAT0X,HAT0Y"), BUTTONS.
use_pad()
{
    [[ -f "${ZARKOVIA_FAKE_PAD:-}" ]] || fail "ZARKOVIA_FAKE_PAD is not the fake pad library: '${ZARKOVIA_FAKE_PAD:-}'"
    rm -rf -- "$PAD_DIR"
    mkdir -p "$PAD_DIR"
    : >"$PAD_DIR/events"
    PAD_AXES="X,Y,Z=-32767,RX,RY,RZ=-32767,HAT0X,HAT0Y"
    preload_library "$ZARKOVIA_FAKE_PAD"
    local -a settings=(ZARKOVIA_FAKE_PAD_DIR="$PAD_DIR")
    local setting
    for setting in "$@"; do
        case "$setting" in
            VENDOR=* | PRODUCT=* | NAME=* | BUTTONS=*) ;;
            AXES=*) PAD_AXES="${setting#AXES=}" ;;
            *) fail "use_pad: unknown setting '$setting'" ;;
        esac
        settings+=("ZARKOVIA_FAKE_PAD_$setting")
    done
    GAME_ENV+=("${settings[@]}")
    PAD_ENV=("${settings[@]}")
}

need_pad() { [[ -d "$PAD_DIR" && -n "$PAD_AXES" ]] || fail "call use_pad first"; }

# pad_plug: the pad appears, at rest apart from what was pressed while it was out.
pad_plug()
{
    need_pad
    [[ -e "$PAD_DIR/plugged" ]] && return 0
    : >"$PAD_DIR/plugged"
}

# pad_unplug: the pad leaves the device list and its reads fail with ENODEV;
# whatever was held is forgotten, as a pad pulled out forgets it.
pad_unplug()
{
    need_pad
    rm -f -- "$PAD_DIR/plugged"
    : >"$PAD_DIR/events"
}

# pad_button_number NAME-OR-NUMBER -> the js button number
pad_button_number()
{
    case "$1" in
        a) echo 0 ;; b) echo 1 ;; x) echo 2 ;; y) echo 3 ;; lb) echo 4 ;; rb) echo 5 ;;
        back) echo 6 ;; start) echo 7 ;; guide) echo 8 ;; ls) echo 9 ;; rs) echo 10 ;;
        *[!0-9]* | '') fail "no pad button '$1' (a b x y lb rb back start guide ls rs, or a number)" ;;
        *) echo "$1" ;;
    esac
}

# pad_axis_number NAME-OR-NUMBER -> the js axis number, by the pad's axis list
pad_axis_number()
{
    need_pad
    if [[ "$1" =~ ^[0-9]+$ ]]; then
        echo "$1"
        return 0
    fi
    local -a axes
    IFS=, read -r -a axes <<<"$PAD_AXES"
    local i
    for i in "${!axes[@]}"; do
        if [[ "${axes[i]%%=*}" == "${1^^}" ]]; then
            echo "$i"
            return 0
        fi
    done
    fail "the pad has no axis '$1' (its axes: $PAD_AXES)"
}

pad_event() { printf '%s %s %s\n' "$1" "$2" "$3" >>"$PAD_DIR/events"; }

# pad_button BUTTON 0|1: a button by name or js number, let go or held
pad_button()
{
    need_pad
    local number
    number=$(pad_button_number "$1") || exit 1
    pad_event button "$number" "$2"
}

pad_press() { pad_button "$1" 1; }
pad_release() { pad_button "$1" 0; }

# pad_tap BUTTON: press, and release once the game has played a few steps
# with it down (see held_long_enough in lib.sh)
pad_tap()
{
    pad_press "$1"
    held_long_enough "the pad's $1"
    pad_release "$1"
}

# pad_axis AXIS VALUE: VALUE from -32767 to 32767 as the kernel reports it
# (sticks: right and down positive; hats: -32767, 0, 32767, up negative;
# triggers: -32767 at rest).
pad_axis()
{
    need_pad
    local number
    number=$(pad_axis_number "$1") || exit 1
    [[ "$2" =~ ^-?[0-9]+$ ]] || fail "pad_axis: '$2' is not a whole number"
    pad_event axis "$number" "$2"
}

# pad_held_by_game: true while the running game (SFML in it) has the pad open,
# i.e. has seen it plugged in and not yet unplugged.
pad_held_by_game()
{
    need_pad
    local link
    for link in "/proc/$GAME_PID/fd/"*; do
        [[ "$(readlink -- "$link" 2>/dev/null)" == "$PAD_DIR/events" ]] && return 0
    done
    return 1
}

# await_pad_in_game / await_pad_out_of_game
await_pad_in_game() { await --game "the game opening the plugged pad" pad_held_is 0; }
await_pad_out_of_game() { await --game "the game letting go of the unplugged pad" pad_held_is 1; }

# pad_held_is 0|1: pad_held_by_game's status is that
pad_held_is()
{
    local status=0
    pad_held_by_game || status=1
    AWAIT_SAW="the pad $( ((status == 0)) && echo open || echo not open) in the game"
    ((status == $1))
}

# --- the probe: SFML alone, asked about the pad ------------------------------

# start_pad_probe: runs PadProbe with the pad preloaded; ask it with probe_ask.
start_pad_probe()
{
    need_pad
    [[ -x "${ZARKOVIA_PAD_PROBE:-}" ]] || fail "ZARKOVIA_PAD_PROBE is not an executable: '${ZARKOVIA_PAD_PROBE:-}'"
    local fifo="$PAD_DIR/probe.in"
    rm -f -- "$fifo"
    mkfifo -- "$fifo"
    : >"$PAD_PROBE_OUT"
    local -a preload
    mapfile -t preload < <(preload_settings)
    env "${preload[@]}" "${PAD_ENV[@]}" "$ZARKOVIA_PAD_PROBE" <"$fifo" >"$PAD_PROBE_OUT" 2>"$PAD_DIR/probe.err" &
    PAD_PROBE_PID=$!
    exec {PAD_PROBE_FD}>"$fifo"
    CLEANUP_HOOKS+=(stop_pad_probe)
}

# probe_ask QUESTION -> the probe's answer line (see PadProbe.cpp)
probe_ask()
{
    [[ -n "$PAD_PROBE_FD" ]] || fail "probe_ask: call start_pad_probe first"
    local before
    before=$(wc -l <"$PAD_PROBE_OUT")
    printf '%s\n' "$1" >&"$PAD_PROBE_FD"
    await "the pad probe's answer to '$1'" probe_answered "$before"
    sed -n "$((before + 1))p" "$PAD_PROBE_OUT"
}

probe_answered()
{
    (($(wc -l <"$PAD_PROBE_OUT") > $1)) && return 0
    kill -0 "$PAD_PROBE_PID" 2>/dev/null || fail "the pad probe died: $(cat "$PAD_DIR/probe.err")"
    AWAIT_SAW="$1 lines from the probe, no new one"
    return 1
}

# probe_expect QUESTION ANSWER: the probe answers exactly ANSWER
probe_expect()
{
    local answer
    answer=$(probe_ask "$1") || exit 1
    assert_eq "SFML's answer to '$1'" "$2" "$answer"
}

probe_gone() { ! kill -0 "$PAD_PROBE_PID" 2>/dev/null; }

stop_pad_probe()
{
    if [[ -n "$PAD_PROBE_FD" ]]; then
        exec {PAD_PROBE_FD}>&-
        PAD_PROBE_FD=""
    fi
    if [[ -n "$PAD_PROBE_PID" ]]; then
        # With its input closed it ends by itself; a probe that does not is ended.
        poll_quiet probe_gone || true
        kill -TERM "$PAD_PROBE_PID" 2>/dev/null || true
        wait "$PAD_PROBE_PID" 2>/dev/null || true
        PAD_PROBE_PID=""
    fi
    return 0
}
