#!/usr/bin/env bash
# F11 held down for three seconds switches to fullscreen once: the key's
# auto-repeat is not a new press. Released and pressed again, it switches back.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_screen.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_screen.sh"
# shellcheck source=SCRIPTDIR/../lib_input.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_input.sh"

# Keys repeat as on a desktop: a quarter of a second after the press.
E2E_KEY_REPEAT_DELAY=250
prepare_workdir
start_game --window 1280x720
find_window
await_not_black menu >/dev/null
first=$GAME_WINDOW

# Every window seen while F11 is down and for two seconds after, by its id:
# a window made anew for a switch has a new one.
key_down F11
(
    deadline=$((SECONDS + 3))
    while ((SECONDS < deadline)); do
        window_ids
        sleep 0.05
    done
) >"$E2E_ARTEFACTS/ids"
key_up F11
(
    deadline=$((SECONDS + 2))
    while ((SECONDS < deadline)); do
        window_ids
        sleep 0.05
    done
) >>"$E2E_ARTEFACTS/ids"
seen=$(sort -u "$E2E_ARTEFACTS/ids")
count=$(grep -c . <<<"$seen")
assert_eq "windows made while F11 was held (the first one and one switch)" 2 "$count"
grep -qx "$first" <<<"$seen" || fail "the first window was not among those seen"

GAME_WINDOW=$(window_ids | tail -n 1)
assert_eq "the window's size after one switch" "1920 1080" "$(window_size)"

press_key F11
poll_until 5 "F11 pressed again switching back to the 1280 x 720 window" \
    eval '[[ -n "$(window_ids)" ]] && GAME_WINDOW=$(window_ids | tail -n 1) && [[ "$(window_size)" == "1280 720" ]]'

send_close
expect_exit 0 5
