#!/usr/bin/env bash
# Things other than plain files under the names of assets: folders, named
# pipes no one writes to, links to endless devices or to nothing, files the
# player may not read. Opening a pipe would wait for ever and a device would
# read for ever: the game treats them as broken files at once.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_robust.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_robust.sh"

robust_case "res/Play Button.dat is a folder"
make_folder "Resources/res/Play Button.dat"
fatal menu "Resources/res/Play Button.dat" "is not a regular file"

robust_case "res/Main Menu Background.png is a named pipe"
make_pipe "Resources/res/Main Menu Background.png"
fatal menu "Resources/res/Main Menu Background.png" "is not a regular file"

robust_case "res/Game Background.dat links to /dev/zero"
make_link "Resources/res/Game Background.dat" /dev/zero
fatal start "Resources/res/Game Background.dat" "is not a regular file"

robust_case "res/Home Button.dat links to nothing"
make_link "Resources/res/Home Button.dat" "$WORKDIR/nowhere.dat"
fatal game "Resources/res/Home Button.dat" "is missing or cannot be opened"

robust_case "fonts/ALGER.ttf unreadable"
make_unreadable Resources/fonts/ALGER.ttf
fatal start Resources/fonts/ALGER.ttf "is missing or cannot be opened"

robust_case "res/Ship.dat is a named pipe"
make_pipe Resources/res/Ship.dat
plays_on game all_of "says_on_stdout '^ERROR::PLAYER::INITTEXTRUE::Could not load texture file\.$'" ship_invisible

robust_case "sound/marovine.ogg is a named pipe: a silent menu"
make_pipe Resources/sound/marovine.ogg
record_sound
plays_on menu silent_for 0.5

# Without the music, which would drown the silence of the shots.
robust_case "sound/Bullet Sound.wav links to /dev/urandom: silent shots"
make_link "Resources/sound/Bullet Sound.wav" /dev/urandom
remove_file Resources/sound/marovine.ogg
record_sound
plays_on game shots_silent

robust_case "Shader/Light.vert is a named pipe"
make_pipe Resources/Shader/Light.vert
plays_on game says_on_stderr 'Light\.vert" \(not a regular file\)'
