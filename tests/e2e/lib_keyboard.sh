# shellcheck shell=bash disable=SC2034  # the layout tables are for the scenarios
# Helpers for the scenarios about the keyboards of players abroad and the
# pointer: load a layout into the display as a desktop would, find the ship's
# height, ask whether the pointer shows. Source after lib.sh and lib_game.sh.

# What each layout the scenarios use types at the places of W, S, P and C of
# a US keyboard, as xdotool names the keysyms (it sends the key that types
# them in the display's keyboard map, so these are the keys at those places).
declare -A PLACE_W=([us]=w [fr]=z [de]=w [dvorak]=comma [ru]=Cyrillic_tse [us,ru]=Cyrillic_tse)
declare -A PLACE_S=([us]=s [fr]=s [de]=s [dvorak]=o [ru]=Cyrillic_yeru [us,ru]=Cyrillic_yeru)
declare -A PLACE_P=([us]=p [fr]=p [de]=p [dvorak]=l [ru]=Cyrillic_ze [us,ru]=Cyrillic_ze)
declare -A PLACE_C=([us]=c [fr]=c [de]=c [dvorak]=j [ru]=Cyrillic_es [us,ru]=Cyrillic_es)

# load_layout LAYOUT: the display's keyboard map becomes LAYOUT ("fr",
# "dvorak" for US Dvorak, "us,ru" for both with Russian second), uploaded
# whole as setxkbmap would have it (this Xvfb ignores a plain setxkbmap);
# returns once the display has it.
load_layout()
{
    local args=(-layout "$1")
    [[ "$1" == dvorak ]] && args=(-layout us -variant dvorak)
    setxkbmap "${args[@]}" -print | xkbcomp -w 0 - "$DISPLAY" 2>>"$E2E_ARTEFACTS/xkbcomp.log" ||
        fail "xkbcomp could not load the layout $1: $(tail -n 3 "$E2E_ARTEFACTS/xkbcomp.log")"
    await "the display taking the layout $1 (${PLACE_W[$1]} at W's place)" key_at_w_types "${PLACE_W[$1]}"
    log "layout $1 loaded"
}

# key_at_w_types KEYSYM: the display's keyboard map has KEYSYM on the key at
# W's place (in its last group)
key_at_w_types()
{
    xkbcomp -w 0 "$DISPLAY" - 2>/dev/null |
        awk -v want="$1" '/key <AD02> \{/ { inside = 1 }
                          inside && /symbols\[Group/ { line = $0 }
                          inside && /\};/ { exit }
                          END { n = split(line, words, /[][ ,=]+/)
                                for (i = 1; i <= n; ++i) if (words[i] == want) found = 1
                                exit !found }'
}

# ship_top SCREENSHOT -> the top row of the ship, or "none": the first row in
# the ship's column with a few of its own colours (it flies only up and down
# in these scenarios, from where it starts).
ship_top()
{
    local palette left=$((GAME_SHIP_START[0] - 40))
    palette=$(ship_palette)
    rgb_rows "$1" "$left" 0 200 1080 |
        awk 'FNR == NR { own[$1" "$2" "$3] = 1; next }
             (($1" "$2" "$3) in own) { y = int((FNR - 1) / 200); count[y]++ }
             END {
                 for (y = 0; y < 1080; ++y) if (count[y] >= 5) { print y; exit }
                 print "none"
             }' "$palette" -
}

# fly KEY DIRECTION NAME: holds KEY until the ship's top has moved 40 pixels
# or more up (DIRECTION "up") or down ("down") from where it was
fly()
{
    local key="$1" direction="$2" name="$3" start
    start=$(ship_top "$(screenshot "$name-before")")
    [[ "$start" != none ]] || fail "$name: no ship on the game screen"
    key_down "$key"
    await --game "$name: $key flying the ship $direction from its top at $start" ship_flown "$name" "$direction" "$start"
    key_up "$key"
    log "$name: $key flew the ship $direction from $start to $SHIP_TOP"
}

SHIP_TOP=""
ship_flown()
{
    AWAIT_SHOT=$(screenshot "$1")
    SHIP_TOP=$(ship_top "$AWAIT_SHOT")
    AWAIT_SAW="the ship's top at $SHIP_TOP"
    [[ "$SHIP_TOP" != none ]] || return 1
    [[ "$2" == up ]] && ((SHIP_TOP <= $3 - 40)) && return 0
    [[ "$2" == down ]] && ((SHIP_TOP >= $3 + 40)) && return 0
    return 1
}

# pointer_state -> "shown" or "hidden": what the display shows at the pointer
pointer_state()
{
    [[ -x "${ZARKOVIA_POINTER_PROBE:-}" ]] || fail "ZARKOVIA_POINTER_PROBE is not an executable: '${ZARKOVIA_POINTER_PROBE:-}'"
    "$ZARKOVIA_POINTER_PROBE"
}

# await_pointer shown|hidden WHAT: until the pointer is so; fails with WHAT
await_pointer() { await --game "$2" pointer_is "$1"; }

pointer_is()
{
    local state
    state=$(pointer_state)
    AWAIT_SAW="the pointer $state"
    [[ "$state" == "$1" ]]
}
