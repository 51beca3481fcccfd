# shellcheck shell=bash disable=SC2034  # the layout variables are for the scenarios
# Helpers for the scenarios of a whole game: the pause screen, the game-over
# display and the screen captures. Source after lib_menu.sh and lib_game.sh.

# Pause screen: the menu backdrop unscaled, the 160 x 160 pause button centred
# on (768, 540) and the 92 x 92 home button centred on (1280, 540).
PAUSE_BUTTON=(768 540)
PAUSE_HOME_BUTTON=(1280 540)
# Game over: the home button's top-left corner is at (914.2857, 600).
GAMEOVER_HOME_BUTTON=(960 646)

# packed_picture_pixel NAME X Y -> "R G B" of a generated packed picture
packed_picture_pixel() { packed_pixel "$ZARKOVIA_RESOURCES/res/$1" "$2" "$3"; }

# tinted_green "R G B" -> the colour a green tint makes of it (red and blue dropped)
tinted_green() { awk '{ print 0, $2, 0 }' <<<"$1"; }

# shows_picture_at SCREENSHOT PICTURE X Y PX PY [TINT]: the screen pixel (X, Y)
# is the picture's pixel (PX, PY), drawn unscaled (tinted green with TINT=green)
shows_picture_at()
{
    local want
    want=$(packed_picture_pixel "$2" "$5" "$6")
    [[ "${7:-}" == green ]] && want=$(tinted_green "$want")
    # shellcheck disable=SC2086
    colour_close "$(pixel "$1" "$3" "$4")" $want 2
}

# shows_menu_backdrop SCREENSHOT: the menu picture itself, not darkened, at a
# few points away from the buttons
shows_menu_backdrop()
{
    local picture="$ZARKOVIA_RESOURCES/res/Main Menu Background.png" point x y
    for point in "200 200" "1700 150" "300 900" "1600 950" "960 200"; do
        read -r x y <<<"$point"
        # shellcheck disable=SC2046
        colour_close "$(pixel "$1" "$x" "$y")" $(pixel "$picture" "$x" "$y") 2 || return 1
    done
}

# is_pause_on SCREENSHOT [pause|home]: the pause screen with both buttons, the
# one named lit green and the other as drawn
is_pause_on()
{
    local pauseTint="" homeTint=""
    case "${2:-}" in pause) pauseTint=green ;; home) homeTint=green ;; esac
    shows_menu_backdrop "$1" &&
        shows_picture_at "$1" "Pause Button.dat" 728 540 40 80 $pauseTint &&
        shows_picture_at "$1" "Home Button.dat" 1257 540 23 46 $homeTint
}
is_pause_with_pause_lit() { is_pause_on "$1" pause; }
is_pause_with_home_lit() { is_pause_on "$1" home; }

# red_pixels FILE X Y W H -> how many pixels are about pure red (JPEG-safe)
red_pixels() { count_pixels "$1" "$2" "$3" "$4" "$5" 'r > 200 && g < 60 && b < 60'; }

# is_game_over SCREENSHOT [TOLERANCE]: black all round, the red "Game Over!"
# about the middle and the home button below it (with a tolerance for JPEG
# captures)
is_game_over()
{
    local tolerance="${2:-0}" point x y
    for point in "100 30" "1700 50" "150 1000" "1750 1040" "910 570" "1650 1010"; do
        read -r x y <<<"$point"
        colour_close "$(pixel "$1" "$x" "$y")" 0 0 0 "$tolerance" || return 1
    done
    (($(red_pixels "$1" 760 480 400 120) > 500)) || return 1
    local want
    want=$(packed_picture_pixel "Home Button.dat" 23 46)
    # shellcheck disable=SC2086
    colour_close "$(pixel "$1" 937 646)" $want "$((tolerance + 2))"
}
is_game_over_home_lit()
{
    local want
    want=$(tinted_green "$(packed_picture_pixel "Home Button.dat" 23 46)")
    # shellcheck disable=SC2086
    (($(red_pixels "$1" 760 480 400 120) > 500)) && colour_close "$(pixel "$1" 937 646)" $want 2
}

# capture_file N -> where the game writes its capture number N
capture_file() { echo "$WORKDIR/Resources/Capture/Capture$1.jpg"; }

# await_capture N: waits for capture N to be complete; prints its path
await_capture()
{
    local file
    file=$(capture_file "$1")
    await "the capture $(basename "$file") written whole" capture_complete "$file"
    echo "$file"
}

capture_complete()
{
    jpeg_complete "$1" && return 0
    if [[ -e "$1" ]]; then
        AWAIT_SAW="$(basename "$1") of $(stat -c %s "$1") bytes, not yet whole"
    else
        AWAIT_SAW="no $(basename "$1"); the folder holds: $(cd "$(dirname "$1")" && echo *)"
    fi
    return 1
}

# assert_jpeg_1920x1080 FILE
assert_jpeg_1920x1080()
{
    assert_eq "format and size of $(basename "$1")" "JPEG 1920 1080" "$(identify -format '%m %w %h' "$1")"
}

# start_game_over: from the menu, click the play button (again, once the
# frames after a click show no game over) until the game-over display shows
start_game_over()
{
    find_window
    act_until "the play button leading to the game-over display" \
        'click "${GAME_PLAY_BUTTON[@]}"; move 5 1075' screen_shows start_game_over is_game_over
}

# home_through_pause: from a game, P and the pause screen's home button, until
# the main menu shows
home_through_pause()
{
    press_key p
    await_screen paused "P did not show the pause screen" is_pause_on >/dev/null
    click "${PAUSE_HOME_BUTTON[@]}"
    wait_for_menu
}
