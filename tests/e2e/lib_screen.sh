# shellcheck shell=bash
# Helpers for windows of any size: the game shows its 1920 x 1080 layout
# scaled by one factor into the window, centred, with black bands beside it.
# These find where the layout lies in the window, turn layout points into
# window pixels, and look at the layout part of a screenshot. Source after
# lib.sh (and lib_game.sh for the ship).

LAYOUT_WIDTH=1920
LAYOUT_HEIGHT=1080

# layout_area [W H] -> "X Y WIDTH HEIGHT" of the layout in a window of W x H
# (the game window's size when not given): the largest scale that fits,
# rounded to whole pixels, centred with the odd pixel to the right or below.
layout_area()
{
    local w h
    if (($# == 2)); then
        w=$1 h=$2
    else
        read -r w h <<<"$(window_size)"
    fi
    awk -v W="$w" -v H="$h" -v LW="$LAYOUT_WIDTH" -v LH="$LAYOUT_HEIGHT" 'BEGIN {
        s = W / LW; if (H / LH < s) s = H / LH
        w = int(LW * s + 0.5); h = int(LH * s + 0.5)
        if (w > W) w = W; if (h > H) h = H
        printf "%d %d %d %d\n", int((W - w) / 2), int((H - h) / 2), w, h }'
}

# to_window LX LY -> "X Y": the window pixel where layout point (LX, LY) is drawn
to_window()
{
    local x y w h
    read -r x y w h <<<"$(layout_area)"
    awk -v ax="$x" -v ay="$y" -v aw="$w" -v ah="$h" -v LW="$LAYOUT_WIDTH" -v LH="$LAYOUT_HEIGHT" \
        -v lx="$1" -v ly="$2" 'BEGIN { printf "%d %d\n", ax + lx * aw / LW, ay + ly * ah / LH }'
}

# click_layout LX LY / move_layout LX LY: the pointer to a layout point
click_layout()
{
    local x y
    read -r x y <<<"$(to_window "$1" "$2")"
    click "$x" "$y"
}

move_layout()
{
    local x y
    read -r x y <<<"$(to_window "$1" "$2")"
    move "$x" "$y"
}

# layout_pixel SCREENSHOT LX LY -> "R G B" of the window pixel under a layout point
layout_pixel()
{
    local x y
    read -r x y <<<"$(to_window "$2" "$3")"
    pixel "$1" "$x" "$y"
}

# layout_picture SCREENSHOT NAME -> path of the layout part of the screenshot,
# scaled to COLUMNS x ROWS (default 192 x 108) for comparing with a reference
layout_picture()
{
    local x y w h out="$E2E_ARTEFACTS/$2.png"
    read -r x y w h <<<"$(layout_area)"
    convert "$1" -crop "${w}x${h}+${x}+${y}" +repage -alpha off -filter Box -resize "${3:-192}x${4:-108}!" "$out"
    echo "$out"
}

# picture_difference A B -> the mean absolute difference of two pictures of
# one size, 0 (same) to 1, over all channels
picture_difference()
{
    # compare exits with 1 when the pictures differ at all
    { compare -metric MAE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'
}

# assert_bands_black SCREENSHOT: whatever lies beside the layout is plain black
assert_bands_black()
{
    local x y w h W H
    read -r W H <<<"$(window_size)"
    read -r x y w h <<<"$(layout_area)"
    local -a bands=()
    ((x > 0)) && bands+=("0 0 $x $H" "$((x + w)) 0 $((W - x - w)) $H")
    ((y > 0)) && bands+=("0 0 $W $y" "0 $((y + h)) $W $((H - y - h))")
    local band brightest
    for band in "${bands[@]}"; do
        read -r bx by bw bh <<<"$band"
        ((bw > 0 && bh > 0)) || continue
        brightest=$(convert "$1" -crop "${bw}x${bh}+${bx}+${by}" +repage -alpha off -format '%[fx:int(255*maxima+0.5)]' info:)
        assert_eq "brightest value of the band ${bw}x${bh} at ($bx, $by)" 0 "$brightest"
    done
}

# ship_box SCREENSHOT [LTOP LBOTTOM] -> "LEFT TOP RIGHT BOTTOM" in window
# pixels: the box around every pixel in one of the ship's own colours (see
# ship_palette in lib_game.sh) inside the layout, between layout rows LTOP and
# LBOTTOM (the whole layout by default); "none" when there is none. Scaling
# does not blend the ship's colours: textures are drawn without smoothing.
ship_box()
{
    local x y w h palette top bottom
    read -r x y w h <<<"$(layout_area)"
    top=$(awk -v y="$y" -v h="$h" -v l="${2:-0}" -v LH="$LAYOUT_HEIGHT" 'BEGIN { printf "%d", y + l * h / LH }')
    bottom=$(awk -v y="$y" -v h="$h" -v l="${3:-$LAYOUT_HEIGHT}" -v LH="$LAYOUT_HEIGHT" 'BEGIN { printf "%d", y + l * h / LH }')
    palette=$(ship_palette)
    rgb_rows "$1" "$x" "$top" "$w" $((bottom - top)) |
        awk -v W="$w" -v ox="$x" -v oy="$top" 'FNR == NR { own[$1" "$2" "$3] = 1; next }
             (($1" "$2" "$3) in own) {
                 px = (FNR - 1) % W; py = int((FNR - 1) / W)
                 if (left == "" || px < left) left = px
                 if (top == "" || py < top) top = py
                 if (px > right) right = px
                 if (py > bottom) bottom = py
             }
             END { if (left == "") print "none"; else print left + ox, top + oy, right + ox, bottom + oy }' "$palette" -
}

# menu_reference / game_reference -> the menu's backdrop as the menu shows it
# (darkened by a tenth) and the game's backdrop, at the size layout_picture
# makes, for comparing a screenshot's layout with
menu_reference()
{
    local out="$E2E_ARTEFACTS/menu_reference.png"
    [[ -s "$out" ]] || convert "$ZARKOVIA_RESOURCES/res/Main Menu Background.png" -alpha off \
        -evaluate multiply 0.9 -filter Box -resize "192x108!" "$out"
    echo "$out"
}

game_reference()
{
    local out="$E2E_ARTEFACTS/game_reference.png" file="$ZARKOVIA_RESOURCES/res/Game Background.dat" w h
    if [[ ! -s "$out" ]]; then
        read -r w h <<<"$(od -An -tu4 -N8 "$file")"
        tail -c +9 "$file" | convert -size "${w}x${h}" -depth 8 rgba:- -alpha off -filter Box -resize "192x108!" "$out"
    fi
    echo "$out"
}
