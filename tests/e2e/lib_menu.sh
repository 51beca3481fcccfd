# shellcheck shell=bash disable=SC2034  # the layout variables are for the scenarios
# Main menu and options screen helpers. Source this instead of lib.sh (it
# sources lib.sh itself):
#
#   source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
#
# Where the menu's items are on the 1920 x 1080 window. The layout centres
# each item's bounds on a fixed point; with the fonts the build installs
# (CabinSketch Bold as ALGER.ttf, Comfortaa Bold as PartyConfettiRegular.ttf)
# and the 152 x 152 play button this gives the rectangles below.
#
# A text is lit while the pointer is on its glyphs (its global bounds), but
# is clicked in a rectangle of the same size that starts at the text's
# position, above the glyphs: the lower half of the "QUIT" glyphs does not
# click. The click points lie on both.

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

MENU_ITEMS=(play newgame options quit)
# item -> "X Y W H" of the drawn glyphs or picture
declare -A MENU_ITEM_AREA=(
    [play]="814 464 152 152"
    [newgame]="978 470 170 32"
    [options]="970 518 182 56"
    [quit]="952 728 118 40"
)
# item -> awk condition on r g b (0..255) for a pixel in its hover colour:
# green, red for "New Game"; the backdrop around them is dark violet
declare -A MENU_ITEM_LIT=(
    [play]='g > 120 && r < 90 && b < 90'
    [newgame]='r > 150 && g < 90 && b < 90'
    [options]='g > 120 && r < 90 && b < 90'
    [quit]='g > 120 && r < 90 && b < 90'
)
MENU_WHITE='r > 170 && g > 170 && b > 170'
# item -> "X Y" on the glyphs, for hovering
declare -A MENU_ITEM_HOVER=(
    [play]="890 540"
    [newgame]="1060 486"
    [options]="1060 545"
    [quit]="1010 750"
)
# item -> "X Y" that clicks it
declare -A MENU_ITEM_CLICK=(
    [play]="890 540"
    [newgame]="1060 483"
    [options]="1060 535"
    [quit]="1010 738"
)
# Nowhere near an item.
MENU_EMPTY_SPOT="200 300"

# The options screen's text sits at a third of the window, (640, 360): its
# glyphs, and a point that clicks it.
OPTIONS_TEXT_AREA="630 370 280 64"
OPTIONS_TEXT_CLICK="760 395"

# Sound levels: the menu music measures about 0.07 to 0.15 RMS, silence 0.
AUDIBLE=0.01
SILENT=0.001

# --- sound ------------------------------------------------------------------

# Sound after a change the screen has shown: let the mixer play out what it
# mixed before (a tenth of a second of recording, however fast the recording
# runs), so that the stretch measured next lies wholly after the change.
settle_sound()
{
    local mark
    mark=$(sound_mark) || exit 1
    sound_rms_since "$mark" 0.1 >/dev/null || exit 1
}

# --- pictures ---------------------------------------------------------------

# count_pixels FILE X Y W H CONDITION -> how many pixels of the rectangle meet
# CONDITION, an awk expression on r, g and b (0..255).
count_pixels()
{
    [[ -f "$1" ]] || fail "count_pixels: no picture $1"
    rgb_rows "$1" "$2" "$3" "$4" "$5" | awk '{ r = $1; g = $2; b = $3; if ('"$6"') n++ } END { print n + 0 }'
}

# channel_sum FILE X Y W H -> mean of r + g + b over the rectangle, unrounded
channel_sum()
{
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -alpha off \
        -format '%[fx:255 * (mean.r + mean.g + mean.b)]' info:
}

# assert_darkened_by_a_tenth SCREENSHOT BACKDROP X Y W H: the screen shows the
# backdrop picture at nine tenths of its brightness there (an opaque overlay
# would give 0, none 1).
assert_darkened_by_a_tenth()
{
    local shown original ratio
    shown=$(channel_sum "$1" "$3" "$4" "$5" "$6")
    original=$(channel_sum "$2" "$3" "$4" "$5" "$6")
    assert_compare "backdrop brightness at ($3, $4) ${5}x$6" "$original" ">" 30
    ratio=$(awk -v a="$shown" -v b="$original" 'BEGIN { printf "%.4f", a / b }')
    log "backdrop at ($3, $4) ${5}x$6: $original in the file, $shown on screen, ratio $ratio"
    assert_compare "brightness ratio screen/backdrop at ($3, $4)" "$ratio" ">" 0.87
    assert_compare "brightness ratio screen/backdrop at ($3, $4)" "$ratio" "<" 0.93
}

# menu_counts SCREENSHOT -> for each of MENU_ITEMS, in order, "LIT WHITE":
# pixels of its area in its hover colour and white pixels (one pass)
menu_counts()
{
    local program='' index=0 item x y w h
    for item in "${MENU_ITEMS[@]}"; do
        read -r x y w h <<<"${MENU_ITEM_AREA[$item]}"
        program+="if (x >= $x && x < $x + $w && y >= $y && y < $y + $h) {
            if (${MENU_ITEM_LIT[$item]}) lit[$index]++; if ($MENU_WHITE) white[$index]++ }
        "
        index=$((index + 1))
    done
    # Every area lies within (800, 460)-(1170, 770).
    rgb_rows "$1" 800 460 370 310 |
        awk -v n="$index" '{ x = 800 + (NR - 1) % 370; y = 460 + int((NR - 1) / 370); r = $1; g = $2; b = $3
            '"$program"' }
            END { for (i = 0; i < n; ++i) printf "%d %d ", lit[i], white[i]; print "" }'
}

# hover_problem SCREENSHOT ITEM|none -> what differs from "ITEM lit in its
# colour with nothing white, every other item white with nothing lit";
# prints nothing when the picture shows exactly that
hover_problem()
{
    local -a counts
    read -r -a counts <<<"$(menu_counts "$1")"
    local index=0 item lit white
    for item in "${MENU_ITEMS[@]}"; do
        lit=${counts[index * 2]}
        white=${counts[index * 2 + 1]}
        if [[ "$item" == "$2" ]]; then
            ((lit >= 200 && white <= 20)) ||
                echo "$item should be lit: $lit pixels in its hover colour, $white white"
        else
            ((lit <= 20 && white >= 150)) ||
                echo "$item should be white: $lit pixels in its hover colour, $white white"
        fi
        index=$((index + 1))
    done
}

# await_hover ITEM|none NAME: screenshots NAME until the menu shows that
# hover state (a loaded machine may draw the next frame late); fails saying
# what differs.
await_hover()
{
    await --game "the menu with ${1/none/no item} lit ($2.png)" hover_shown "$1" "$2"
}

hover_shown()
{
    local problem
    AWAIT_SHOT=$(screenshot "$2")
    problem=$(hover_problem "$AWAIT_SHOT" "$1")
    AWAIT_SAW="${problem//$'\n'/; }"
    [[ -z "$problem" ]]
}

# is_menu_on SCREENSHOT: the menu with no item lit is showing
is_menu_on()
{
    [[ -z "$(hover_problem "$1" none)" ]]
}

# is_options_on SCREENSHOT: the blue options screen is showing
is_options_on()
{
    colour_close "$(area_colour "$1" 0 0 400 200)" 0 0 255 2
}

# is_black SCREENSHOT: nothing brighter than 2 anywhere
is_black()
{
    (($(max_brightness "$1") <= 2))
}

# shows_text_of REFERENCE SCREENSHOT: the options text renders the same,
# pixel for pixel, as on the reference screenshot
shows_text_of()
{
    local a="$E2E_ARTEFACTS/text_a.png" b="$E2E_ARTEFACTS/text_b.png" diff x y w h
    read -r x y w h <<<"$OPTIONS_TEXT_AREA"
    convert "$1" -crop "${w}x${h}+${x}+${y}" +repage "$a"
    convert "$2" -crop "${w}x${h}+${x}+${y}" +repage "$b"
    diff=$(compare -metric AE "$a" "$b" null: 2>&1) || true
    [[ "$diff" == 0 ]]
}

# await_screen NAME WHAT PREDICATE [ARGS...]: screenshots NAME until
# "PREDICATE ARGS... SCREENSHOT" holds (a loaded machine may draw the next
# frame late); prints the screenshot's path, fails with WHAT.
await_screen()
{
    local name="$1" what="$2"
    shift 2
    await --game "$what" screen_shows "$name" "$@"
    echo "$AWAIT_SHOT"
}


# --- the player's actions ---------------------------------------------------

# wait_for_menu: pointer off the items, then until the menu shows
wait_for_menu()
{
    # shellcheck disable=SC2086
    move $MENU_EMPTY_SPOT
    await_hover none waiting_for_menu
}

# click_item ITEM: a player's click on a menu item
click_item()
{
    # shellcheck disable=SC2086
    click ${MENU_ITEM_CLICK[$1]}
}

# settled_options NAME: a screenshot of the options screen once its text has
# settled (the first frame may come before the first step, which sets the
# text from the volume); prints its path
settled_options()
{
    screenshot "$1-previous" >/dev/null
    await --game "the options text settling (the same on two screenshots a few frames apart)" options_settled "$1"
    echo "$AWAIT_SHOT"
}

options_settled()
{
    local previous="$E2E_ARTEFACTS/$1-previous.png"
    await_drawn_after "$(frame_count)" "the options screen drawn again"
    AWAIT_SHOT=$(screenshot "$1")
    if is_options_on "$AWAIT_SHOT" && shows_text_of "$previous" "$AWAIT_SHOT"; then
        return 0
    fi
    AWAIT_SAW="$(basename "$AWAIT_SHOT") differing from the one before, or no options screen"
    cp "$AWAIT_SHOT" "$previous"
    return 1
}

# open_options NAME: click "Options", wait for the blue screen and its settled
# text; prints the screenshot's path
open_options()
{
    click_item options
    await_screen "$1" "the options screen did not open after clicking Options" is_options_on >/dev/null
    settled_options "$1"
}

# toggle_music: one click on the options screen's text
toggle_music()
{
    # shellcheck disable=SC2086
    click $OPTIONS_TEXT_CLICK
}
