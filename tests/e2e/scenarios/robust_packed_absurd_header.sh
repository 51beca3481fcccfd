#!/usr/bin/env bash
# Each packed picture with a header no picture of the game can have: sides of
# 4294967295 (a pixel block beyond 32 bits) or of 65536 x 65536 (16 GiB), or
# 5000 x 5000 (just over the pixel limit), before a few bytes. The game reads
# no more than a few bytes of it: it stops or plays on as for an empty file,
# and its memory stays small.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_robust.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_robust.sh"

# picture | the screen that needs it | the header (printf format) | its sides
while IFS='|' read -r picture stage header sides; do
    robust_case "$picture with header $sides"
    replace_file_bytes "Resources/res/$picture" "$header\xff\x00\x00\xff"
    fatal "$stage" "Resources/res/$picture" "is damaged or not a file of its kind"
done <<'CASES'
Game Background.dat|start|\xff\xff\xff\xff\xff\xff\xff\xff|4294967295 x 4294967295
Play Button.dat|menu|\x00\x00\x01\x00\x00\x00\x01\x00|65536 x 65536
Home Button.dat|game|\x88\x13\x00\x00\x88\x13\x00\x00|5000 x 5000
Pause Button.dat|pause|\xff\xff\xff\xff\x01\x00\x00\x00|4294967295 x 1
CASES

# The game's normal peak is about 200 MiB; one of these headers read as it
# stands would make it several GiB.
robust_case "Bullet.dat with header 65536 x 65536"
replace_file_bytes Resources/res/Bullet.dat '\x00\x00\x01\x00\x00\x00\x01\x00\xff\x00\x00\xff'
plays_on game resident_below 600

robust_case "Ship.dat with header 4294967295 x 4294967295"
replace_file_bytes Resources/res/Ship.dat '\xff\xff\xff\xff\xff\xff\xff\xff\xff\x00\x00\xff'
plays_on game all_of "resident_below 600" \
    "says_on_stdout '^ERROR::PLAYER::INITTEXTRUE::Could not load texture file\.$'"
