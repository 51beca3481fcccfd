#!/usr/bin/env bash
# Without its background picture the game cannot draw its first screen: it
# says which file is missing and ends with exit code 1, without crashing.
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

prepare_workdir
remove_file "Resources/res/Game Background.dat"
start_game

expect_exit 1
assert_eq "lines naming the missing file" 1 \
    "$(game_output | grep -cF 'Resources/res/Game Background.dat' || true)"
