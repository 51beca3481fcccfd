#!/usr/bin/env bash
# A capture folder the game may not write to: C saves nothing, the game says
# which file it could not write, one line per press, and plays on; the next
# press tries the next number. Closing the window still ends it cleanly.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"

prepare_workdir
make_readonly Resources/Capture
start_game
start_playing

for number in 0 1; do
    press_key c
    await_line "$GAME_STDOUT" "VexaLogger: .*Resources/Capture/Capture$number\.jpg" "the warning after pressing C"
done
[[ -z "$(ls -A "$WORKDIR/Resources/Capture")" ]] || fail "something was written into the read-only folder"
for number in 0 1; do
    assert_eq "warnings naming Capture$number.jpg" 1 \
        "$(grep -c "VexaLogger: .*Resources/Capture/Capture$number\.jpg" "$GAME_STDOUT" || true)"
done

hold_key d 0.5
in_game "$(screenshot after_failed_captures)" || fail "the game screen is gone after the failed captures"
send_close
expect_exit 0
