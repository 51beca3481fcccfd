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
# shows. A click the menu could not take (it came before the menu's first
# frame) is made again once the frames after it still show no game. The
# pointer then moves out of the way.
start_playing()
{
    find_window
    act_until "the play button starting a game" \
        'click "${GAME_PLAY_BUTTON[@]}"; move 5 1075' screen_shows start_playing in_game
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
    rgb_rows "$1" 0 "$top" 1920 130 |
        awk 'FNR == NR { own[$1" "$2" "$3] = 1; next }
             (($1" "$2" "$3) in own) {
                 x = (FNR - 1) % 1920
                 if (left == "" || x < left) left = x
                 if (x > right) right = x
             }
             END { if (left == "") print "none"; else print left, right }' "$palette" -
}

# shots_speed SCREENSHOT -> the ship's speed in pixels a step, measured by its
# own shots, or "none": a shot flies 14 pixels a step straight up from the
# middle of the ship, and each pushes the ship 5 pixels down, so two
# consecutive shots lie (14 x STEPS + 5) pixels apart in height and
# (SPEED x STEPS) apart in width, STEPS being the steps between them. No clock
# of the test's own comes into it: a loaded machine that loses steps loses
# them for shots and ship alike. Shots fired at the window's side edges, where
# the ship stops, do not count.
shots_speed()
{
    python3 - "$1" "$ZARKOVIA_RESOURCES/res/Game Background.dat" <<'PYTHON'
import re, struct, subprocess, sys
shot, backdrop = sys.argv[1], sys.argv[2]
w, top = 1920, 530  # the ship starts at 540 and is only pushed down
screen = subprocess.run(["convert", shot, "-crop", f"{w}x{top}+0+0", "+repage", "-alpha", "off", "-depth", "8", "rgb:-"],
                        check=True, capture_output=True).stdout
data = open(backdrop, "rb").read()
bw = struct.unpack("<I", data[:4])[0]
# A shot's white core where the backdrop (with its white stars) has another
# colour, away from the HUD's bars and score.
white = re.compile(rb"(?=[\xc9-\xff][\xf1-\xff][\xf1-\xff])")
lit = set()
for match in white.finditer(screen):
    if match.start() % 3:
        continue
    x, y = (match.start() // 3) % w, (match.start() // 3) // w
    if y < 90 and (x < 340 or x > 1550):
        continue
    i = 8 + (y * bw + x) * 4
    if data[i:i + 3] != screen[match.start():match.start() + 3]:
        lit.add((x, y))
# Each shot is one small, narrow patch of such pixels: its top-left corner.
shots = []
while lit:
    stack = [lit.pop()]
    patch = []
    while stack:
        x, y = stack.pop()
        patch.append((x, y))
        for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if n in lit:
                lit.remove(n)
                stack.append(n)
    xs = [p[0] for p in patch]
    ys = [p[1] for p in patch]
    if 8 <= len(patch) <= 60 and max(xs) - min(xs) < 6 and max(ys) - min(ys) >= 3:
        shots.append((min(ys), min(xs)))
shots.sort(reverse=True)  # the youngest, lowest shot first
if len(shots) < 2:
    print("none")
    sys.exit()
(y1, x1), (y0, x0) = shots[0], shots[1]
steps = (y1 - y0 - 5) / 14
# Not two consecutive shots (a rock took one), or one fired at an edge (the
# ship's middle is 60 pixels from its side).
if not 15 <= steps <= 25 or min(x0, x1) < 70 or max(x0, x1) > 1850:
    print("none")
    sys.exit()
print("%.3f" % ((x1 - x0) / steps))
PYTHON
}

# fly_and_measure KEY NAME: holds KEY and the fire key for 0.4 s of play,
# then measures the speed (measure_flight); lets go of both
fly_and_measure()
{
    key_down space
    key_down "$1"
    hold_for 0.4 "flying with $1 and the fire key held"
    measure_flight "$2"
    key_up "$1"
    key_up space
}

# measure_flight NAME: while the ship flies with the fire key held, looks for
# two consecutive shots on screenshots NAME-1.png ... (up to five, a tenth of
# a second of play apart), each taken and read with the game stopped, so that
# the ship cannot reach an edge meanwhile however slow the screenshots and
# their reading are; prints the speed of the first that shows them
measure_flight()
{
    local try speed=none shot
    for try in 1 2 3 4 5; do
        kill -STOP "$GAME_PID"
        shot=$(screenshot "$1-$try")
        speed=$(shots_speed "$shot")
        kill -CONT "$GAME_PID"
        [[ "$speed" != none ]] && break
        hold_for 0.1 "flying with the fire key held"
    done
    [[ "$speed" != none ]] || fail "no two consecutive shots away from the edges in five screenshots ($1-*.png) of flying with the fire key held"
    echo "$speed"
}
