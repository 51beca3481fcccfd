# shellcheck shell=bash
# Helpers for the scenario that makes the README's screenshots. Source after
# lib.sh (and lib_menu.sh, lib_game.sh, lib_world.sh for the screens).
#
# With ZARKOVIA_SCREENSHOT_DIR set, every doc_shot saves a 960 x 540 JPEG
# (quality 85) of a full-screen screenshot there; without it, doc_shot does
# nothing, so the scenario is an ordinary end-to-end test.

# Largest picture the README may carry.
DOC_SHOT_MAX_BYTES=$((300 * 1024))

# doc_shot NAME SCREENSHOT: the downscaled copy NAME.jpg, when asked for
doc_shot()
{
    [[ -n "${ZARKOVIA_SCREENSHOT_DIR:-}" ]] || return 0
    [[ -f "$2" ]] || fail "doc_shot: no screenshot $2"
    mkdir -p "$ZARKOVIA_SCREENSHOT_DIR"
    local file="$ZARKOVIA_SCREENSHOT_DIR/$1.jpg"
    convert "$2" -alpha off -resize 960x540 -strip -sampling-factor 4:2:0 -quality 85 "$file" ||
        fail "could not write $file"
    local bytes
    bytes=$(stat -c %s "$file")
    assert_compare "bytes of $(basename "$file")" "$bytes" "<" "$DOC_SHOT_MAX_BYTES"
    log "saved $file ($bytes bytes)"
}

# catch_loading_screen NAME: the loading screen is up for a frame or two,
# while the menu loads. Right after start_game, this runs the game a few
# milliseconds at a time (SIGSTOP / SIGCONT): the window goes to (0, 0) as
# soon as it exists, before anything is drawn, and a screenshot after each
# slice shows when the loading screen is up. The game then runs on; prints
# the screenshot's path. (The slice of 10 ms is how far the game runs at a
# time, not a wait: what it showed is looked at after each.)
LOADING_SLICES=0
LOADING_WINDOW=""
catch_loading_screen()
{
    [[ -n "$GAME_PID" ]] || fail "catch_loading_screen before start_game"
    kill -STOP "$GAME_PID"
    LOADING_SLICES=0
    LOADING_WINDOW=""
    # One slice after another: the game is stopped between them anyway.
    local E2E_POLL_SECONDS=0
    await "the loading screen, caught between slices of the game's run" loading_caught "$1"
    kill -CONT "$GAME_PID"
    log "loading screen caught after $LOADING_SLICES slices"
    echo "$AWAIT_SHOT"
}

# loading_caught NAME: runs the stopped game for one slice, and tells whether
# the screenshot NAME shows the loading screen now
loading_caught()
{
    LOADING_SLICES=$((LOADING_SLICES + 1))
    kill -CONT "$GAME_PID"
    sleep 0.01
    kill -STOP "$GAME_PID"
    game_running || fail "the game ended while it was starting"
    if [[ -z "$LOADING_WINDOW" ]]; then
        LOADING_WINDOW=$(xdotool search --name '^ZARKOVIA$' 2>/dev/null | head -n 1) || true
        [[ -n "$LOADING_WINDOW" ]] && xdotool windowmove --sync "$LOADING_WINDOW" 0 0
        AWAIT_SAW="no window yet after $LOADING_SLICES slices"
        return 1
    fi
    AWAIT_SHOT=$(screenshot "$1")
    AWAIT_SAW="no loading screen after $LOADING_SLICES slices"
    is_loading_on "$AWAIT_SHOT" && return 0
    if is_menu_on "$AWAIT_SHOT"; then
        kill -CONT "$GAME_PID"
        fail "the menu showed before the loading screen was caught (see $(basename "$AWAIT_SHOT"))"
    fi
    return 1
}

# is_loading_on SCREENSHOT: the loading screen, i.e. the game backdrop drawn
# from (0, 0) with white "LOADING.." letters about the middle
is_loading_on()
{
    local point x y
    for point in "200 200" "1700 150" "300 900" "1600 950"; do
        read -r x y <<<"$point"
        shows_picture_at "$1" "Game Background.dat" "$x" "$y" "$x" "$y" || return 1
    done
    (($(count_pixels "$1" 760 480 400 120 'r > 230 && g > 230 && b > 230') > 300))
}

# game_backdrop_png -> the game screen's backdrop as a PNG (made once), to
# compare screenshots with
game_backdrop_png()
{
    local png="$E2E_ARTEFACTS/game_backdrop.png" dat="$ZARKOVIA_RESOURCES/res/Game Background.dat" width height
    if [[ ! -s "$png" ]]; then
        width=$(od -An -tu4 -N4 "$dat" | tr -d ' ')
        height=$(od -An -tu4 -j4 -N4 "$dat" | tr -d ' ')
        tail -c +9 "$dat" | convert -size "${width}x${height}" -depth 8 rgba:- -alpha off "$png"
    fi
    echo "$png"
}

# world_pixels SCREENSHOT -> how many pixels between the HUD's top and bottom
# lines clearly differ from the backdrop: the ship, shots and rocks. The ship
# and a few shots come to about 5000; each rock adds 300 to 7800.
world_pixels()
{
    local a="$E2E_ARTEFACTS/world_a.png" b="$E2E_ARTEFACTS/world_b.png" band="1920x900+0+90"
    convert "$1" -crop "$band" +repage -alpha off "$a"
    convert "$(game_backdrop_png)" -crop "$band" +repage "$b"
    compare -metric AE -fuzz 15% "$a" "$b" null: 2>&1 || true
}
