#!/usr/bin/env bash
# A modifier file with speed 1.5 makes the ship fly that many pixels a step:
# in the same second of D it covers well under half of the default distance.
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"

prepare_workdir
replace_file Resources/Data/playerData.vexamod $'1.5 slow ship\n10\n100\n100\n'
start_game
start_playing
read -r startLeft _ <<<"$(ship_span "$(screenshot before)")"
[[ "$startLeft" != none ]] || fail "no ship on the game screen"

pressed=$(now)
key_down d
sleep 1
key_up d
released=$(now)
read -r left _ <<<"$(ship_span "$(screenshot after_one_second)")"
moved=$((left - startLeft))
slow=$(awk -v a="$pressed" -v b="$released" 'BEGIN { printf "%d", 1.5 * 120 * (b - a) }')
default=$(awk -v a="$pressed" -v b="$released" 'BEGIN { printf "%d", 4.05 * 120 * (b - a) }')
log "moved $moved px; at speed 1.5 about $slow, at the default 4.05 about $default"
assert_compare "distance at speed 1.5" "$moved" ">=" "$(awk -v e="$slow" 'BEGIN { print e * 0.6 }')"
assert_compare "distance at speed 1.5" "$moved" "<=" "$(awk -v e="$slow" 'BEGIN { print e * 1.15 + 5 }')"
assert_compare "distance at speed 1.5 against the default speed's" "$moved" "<" \
    "$(awk -v e="$default" 'BEGIN { print e * 0.5 }')"

send_close
expect_exit 0 5
