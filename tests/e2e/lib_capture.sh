# shellcheck shell=bash
# Helpers for the scenarios that look into the screen captures: read them
# with libjpeg strictly and find what they show. Source after lib.sh,
# lib_menu.sh, lib_game.sh and lib_world.sh.

# strict_jpeg_size FILE -> "WIDTH HEIGHT" when libjpeg reads FILE to its end
# without a single warning; fails naming what libjpeg said otherwise.
strict_jpeg_size()
{
    [[ -x "${ZARKOVIA_JPEG_CHECK:-}" ]] || fail "ZARKOVIA_JPEG_CHECK is not the checker: '${ZARKOVIA_JPEG_CHECK:-}'"
    local out
    out=$("$ZARKOVIA_JPEG_CHECK" "$1" 2>&1) || fail "$(basename "$1") is no whole, clean JPEG: ${out#"$1": }"
    echo "${out##"$1" }"
}

# assert_whole_game_capture FILE: a strictly whole 1920 x 1080 JPEG of the
# game screen, its red health bar at the top left
assert_whole_game_capture()
{
    assert_eq "size of $(basename "$1"), read strictly" "1920 1080" "$(strict_jpeg_size "$1")"
    assert_area_colour "$1" 24 24 40 16 255 0 0 40
}

# assert_capture_written_whole AFTER: once the game has ended, Capture0.jpg
# is there, whole (see assert_whole_game_capture), alone with other
# captures; AFTER says what came before, for the failure
assert_capture_written_whole()
{
    [[ -e "$(capture_file 0)" ]] || fail "no Capture0.jpg after $1"
    assert_whole_game_capture "$(capture_file 0)"
    assert_only_captures_left
}

# assert_only_captures_left: the capture folder holds nothing but captures
# (no unfinished picture of the game's, no other file)
assert_only_captures_left()
{
    local file name
    while IFS= read -r -d '' file; do
        name=$(basename "$file")
        [[ "$name" =~ ^Capture-?[0-9]+\.jpg$ ]] || fail "$name was left in the capture folder"
    done < <(find "$(dirname "$(capture_file 0)")" -mindepth 1 -maxdepth 1 -print0)
}

# ship_third PICTURE -> left, middle or right: where along the ship's
# starting rows the picture shows most pixels in the ship's own colours
# (ship_palette) that the backdrop does not have there. A JPEG shifts colours
# a little, so a colour counts within a few steps of one of the ship's; a
# rock passing the ship's rows is one flat colour of its own, which the
# ship's do not come near.
ship_third() { ship_place third "$1"; }

# ship_columns PICTURE... -> for each picture, one a line, the middle column
# of the ship, wherever its shots pushed it down: the 120 columns (its width)
# that show the most of its own colours, counted as ship_third counts them,
# each colour once (a rock of a colour near one of the ship's is one colour,
# the ship many); "none" without any
ship_columns() { ship_place column "$@"; }

ship_place()
{
    python3 - "$ZARKOVIA_RESOURCES/res/Game Background.dat" "$(ship_palette)" "${GAME_SHIP_START[1]}" "$@" <<'PYTHON'
import struct, subprocess, sys
backdrop, palette, top, answer, pictures = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5:]
data = open(backdrop, "rb").read()
bw = struct.unpack("<I", data[:4])[0]
# The ship's colours in cells of 8 levels a channel; a colour is near the
# ship's when its cell or one beside it holds one.
cells = set()
for line in open(palette):
    r, g, b = map(int, line.split())
    cells.add((r // 8, g // 8, b // 8))
near = {(r + dr, g + dg, b + db) for r, g, b in cells for dr in (-1, 0, 1) for dg in (-1, 0, 1) for db in (-1, 0, 1)}
# The ship's starting rows; for its column, down to where its shots may have
# pushed it.
first, rows, width = top + 5, (110 if answer == "third" else 240), 1920
def ship_cells(columns, step=1):
    """The cells of the pixels in the ship's colours that the backdrop does not
    have there, in every step-th row."""
    found = []
    for y in range(0, rows, step):
        for x in columns:
            at = 8 + ((first + y) * bw + x) * 4
            here = (y * width + x) * 3
            r, g, b = shown[here:here + 3]
            cell = (r // 8, g // 8, b // 8)
            if cell in near and sum(abs(shown[here + c] - data[at + c]) for c in range(3)) > 60:
                found.append(cell)
    return found
for picture in pictures:
    shown = subprocess.run(["convert", picture, "-crop", f"{width}x{rows}+0+{first}", "+repage", "-alpha", "off",
                            "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    if answer == "third":
        thirds = {"left": range(0, 130), "middle": range(850, 980), "right": range(1790, 1920)}
        print(max(thirds, key=lambda third: len(ship_cells(thirds[third]))))
        continue
    # Every fourth row and column of each strip: enough to tell a ship from a
    # rock, in a sixteenth of the time.
    strips = [set(ship_cells(range(x, x + 8, 4), 4)) for x in range(0, width, 8)]
    best, start = 0, 0
    for first_strip in range(len(strips) - 14):
        colours = len(set().union(*strips[first_strip:first_strip + 15]))
        if colours > best:
            best, start = colours, first_strip
    print("none" if best == 0 else 8 * start + 60)
PYTHON
}

# fly_to_edge KEY LEFT-OR-RIGHT: holds KEY until a screenshot shows the ship
# at that edge of the window
fly_to_edge()
{
    key_down "$1"
    await --game "the ship reaching the $2 edge" ship_at_edge "$2"
    key_up "$1"
}

ship_at_edge()
{
    local span left right
    AWAIT_SHOT=$(screenshot "fly_$1")
    span=$(ship_span "$AWAIT_SHOT")
    AWAIT_SAW="the ship's columns: $span"
    [[ "$span" != none ]] || return 1
    read -r left right <<<"$span"
    [[ "$1" == left ]] && ((left < 20)) && return 0
    [[ "$1" == right ]] && ((right > 1900)) && return 0
    return 1
}
