#!/usr/bin/env bash
# The player asks for 60 frames a second, then for vertical sync: on the
# options screen, where the game could draw hundreds, it shows about 60
# either way (this virtual display's driver does not wait for a refresh, so
# vertical sync is paced by the game's own clock). Both at once is a usage
# error.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_frames.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_frames.sh"

prepare_workdir
start_game --vsync --max-fps 60
expect_exit 2
assert_eq "first line" "zarkovia: --vsync and --max-fps cannot be used together: choose one" \
    "$(head -n 1 "$GAME_STDERR")"
GAME_PID=""

log_frames
for option in "--max-fps 60" "--vsync"; do
    : >"$FRAME_LOG"
    # shellcheck disable=SC2086  # the option and its value are meant to split
    start_game $option
    find_window
    wait_for_menu
    open_options "options ${option#--}" >/dev/null
    rate=$(frame_rate_since "$(frame_count)" 3)
    log "$option: $rate frames a second"
    assert_compare "frames a second with $option" "$rate" "<=" 66
    assert_compare "frames a second with $option, where the game could draw hundreds" "$rate" ">" 40
    send_close
    expect_exit 0
    # shellcheck disable=SC2034  # start_game starts another once it is empty
    GAME_PID=""
done
