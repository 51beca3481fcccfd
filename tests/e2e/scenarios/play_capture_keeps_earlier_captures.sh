#!/usr/bin/env bash
# The player kept Capture0.jpg and Capture1.jpg from an earlier game. C in a
# new game writes Capture2.jpg and leaves both as they were. Back in the menu
# through the pause screen, a second game of the same run writes Capture3.jpg
# and keeps the first game's capture too.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"

# assert_kept NAME...: each capture still has the checksum noted in KEPT
declare -A KEPT=()
assert_kept()
{
    local name
    for name in "$@"; do
        [[ -f "$WORKDIR/Resources/Capture/$name" ]] || fail "$name is gone"
        assert_eq "checksum of $name" "${KEPT[$name]}" "$(md5sum <"$WORKDIR/Resources/Capture/$name")"
    done
}

prepare_workdir
for name in Capture0.jpg Capture1.jpg; do
    convert -size 64x36 "plasma:red-blue" -quality 80 "$WORKDIR/Resources/Capture/$name"
    KEPT[$name]=$(md5sum <"$WORKDIR/Resources/Capture/$name")
done

start_game
start_playing
press_key c
capture=$(await_capture 2)
assert_jpeg_1920x1080 "$capture"
assert_kept Capture0.jpg Capture1.jpg
KEPT[Capture2.jpg]=$(md5sum <"$capture")

press_key p
await_screen paused "P did not show the pause screen" is_pause_on >/dev/null
click "${PAUSE_HOME_BUTTON[@]}"
wait_for_menu
start_playing
press_key c
assert_jpeg_1920x1080 "$(await_capture 3)"
assert_kept Capture0.jpg Capture1.jpg Capture2.jpg
[[ ! -e "$(capture_file 4)" ]] || fail "one press of C made two captures"
assert_eq "warnings from the game" 0 "$(grep -c 'VexaLogger: ' "$GAME_STDOUT" || true)"

send_close
expect_exit 0
