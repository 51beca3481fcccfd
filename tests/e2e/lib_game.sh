# shellcheck shell=bash
# Helpers for the game-screen scenarios: start a game from the menu, and find
# the ship on a screenshot. Source after lib.sh.

GAME_PLAY_BUTTON=(890 540)
# The ship starts with its top-left corner here.
GAME_SHIP_START=(850 540)

# in_game SCREENSHOT: true when the game screen shows (its full red health
# bar; the menu has no red there).
in_game() { [[ "$(pixel "$1" 100 30)" == "255 0 0" ]]; }

# start_playing: from the menu, click the play button until the game screen
# shows. The menu acts on a click only while the button is still down when it
# handles the press, so a click during a slow frame can be lost; a second
# click comes only after a second with the menu still showing. The pointer
# then moves out of the way.
start_playing()
{
    find_window
    sleep 1
    local try shot
    for ((try = 1; try <= 5; ++try)); do
        click "${GAME_PLAY_BUTTON[@]}"
        move 5 1075
        sleep 1
        shot=$(screenshot "start_playing_$try")
        in_game "$shot" && return 0
        log "still on the menu after click $try"
    done
    fail "the play button did not start the game after $((try - 1)) clicks"
}

# packed_pixel FILE X Y -> "R G B" of a packed .dat picture (u32 width, u32
# height, then RGBA rows, little-endian).
packed_pixel()
{
    local width
    width=$(od -An -tu4 -N4 "$1" | tr -d ' ')
    od -An -tu1 -j $((8 + ($3 * width + $2) * 4)) -N3 "$1" | awk '{ print $1, $2, $3 }'
}

# The ship's own colours: opaque colours of its picture that the backdrop
# shows nowhere. Rocks are single-coloured,
# so a pixel of one of these colours is the ship's.
ship_palette()
{
    local palette="$E2E_ARTEFACTS/ship.palette"
    if [[ ! -s "$palette" ]]; then
        local ship="$ZARKOVIA_RESOURCES/res/Ship.dat" backdrop="$ZARKOVIA_RESOURCES/res/Game Background.dat"
        {
            tail -c +9 "$backdrop" | od -An -v -tu1 -w4 | awk '{ print "bg", $1, $2, $3 }'
            tail -c +9 "$ship" | od -An -v -tu1 -w4 | awk '$4 == 255 { print "ship", $1, $2, $3 }'
        } | awk '$1 == "bg" { seen[$2" "$3" "$4] = 1; next }
                 !(($2" "$3" "$4) in seen) && !(($2" "$3" "$4) in out) { out[$2" "$3" "$4] = 1; print $2, $3, $4 }' \
            >"$palette"
        [[ -s "$palette" ]] || fail "the ship has no colour of its own against the backdrop"
    fi
    echo "$palette"
}

# ship_span SCREENSHOT [TOP] -> "LEFT RIGHT": the leftmost and rightmost
# columns showing one of the ship's own colours in the band of rows the ship
# covers when its top is at TOP (default: where it starts). "none" if absent.
ship_span()
{
    local top="${2:-${GAME_SHIP_START[1]}}" palette
    palette=$(ship_palette)
    convert "$1" -crop "1920x130+0+$top" +repage -alpha off -depth 8 rgb:- | od -An -v -tu1 -w3 |
        awk 'FNR == NR { own[$1" "$2" "$3] = 1; next }
             (($1" "$2" "$3) in own) {
                 x = (FNR - 1) % 1920
                 if (left == "" || x < left) left = x
                 if (x > right) right = x
             }
             END { if (left == "") print "none"; else print left, right }' "$palette" -
}

# now -> seconds since the epoch, with fractions
now() { date +%s.%N; }

