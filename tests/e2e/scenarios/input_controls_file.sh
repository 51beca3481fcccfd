#!/usr/bin/env bash
# The player's own controls file, on a keyboard with US and Russian layouts:
# I flies up in place of W, the key printed Ы (at S's place) flies down even
# while the US layout is in force, Escape pauses in place of P. Two lines the
# game cannot read are named on the console, line by line, and left out.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_keyboard.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_keyboard.sh"

prepare_workdir
replace_file Resources/Data/playerData.vexamod $'1.5\n10\n1000000\n0\n'
replace_file Resources/Data/controls.txt "# my keys
up = I, Up
  down=Ы ,Down
jump = Space
pause = Escape
fire = Space, Spacebar
"
log_frames
start_display
load_layout us,ru
start_game
await_line "$GAME_STDOUT" 'Resources/Data/controls\.txt, line 4: "jump" is not an action' "the warning about line 4"
await_line "$GAME_STDOUT" 'Resources/Data/controls\.txt, line 6: "Spacebar" is not a key' "the warning about line 6"
start_playing

fly i up own-up
fly s down own-down

# W is no longer up: held with S, it does not hold the ship back. P no
# longer pauses: ten frames after it went down, the game plays on.
key_down w
fly s down w-and-down
key_up w
key_down p
await_frame_after $(($(frame_count) + 10)) "P held"
shot=$(screenshot p-held)
key_up p
in_game "$shot" || fail "P paused the game although the controls file gives pause to Escape"

press_key Escape
await_screen paused "Escape did not pause the game" is_pause_on >/dev/null

send_close
expect_exit 0
