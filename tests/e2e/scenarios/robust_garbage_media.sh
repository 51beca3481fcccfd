#!/usr/bin/env bash
# Pictures, sounds, music, fonts and shaders that are garbage, cut short or
# lie in their headers: a picture or font a screen needs stops the game there
# with exit code 1 and a line naming the file and what is wrong with it; a
# broken sound or music plays nothing; a shader that does not compile leaves
# the light without its program. No header makes the game allocate what the
# file does not hold.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_robust.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_robust.sh"

menu_picture="res/Main Menu Background.png"

robust_case "$menu_picture garbage"
garbage_file "Resources/$menu_picture" 4096
fatal menu "Resources/$menu_picture" "is not a picture of a kind the game reads"

robust_case "$menu_picture a BMP declaring 23000 x 23000"
bmp_claiming "Resources/$menu_picture" 23000 23000
fatal menu "Resources/$menu_picture" "declares 23000 x 23000 pixels"

robust_case "$menu_picture cut after 1000 bytes"
cut_file "Resources/$menu_picture" 1000
fatal menu "Resources/$menu_picture" "is damaged or not a file of its kind"

robust_case "fonts/ALGER.ttf garbage"
garbage_file Resources/fonts/ALGER.ttf 4096
fatal start Resources/fonts/ALGER.ttf "is damaged or not a file of its kind"

robust_case "fonts/PartyConfettiRegular.ttf cut after 2000 bytes"
cut_file Resources/fonts/PartyConfettiRegular.ttf 2000
fatal menu Resources/fonts/PartyConfettiRegular.ttf "is damaged or not a file of its kind"

# Without the music, which would drown the silence of the shots.
robust_case "sound/Bullet Sound.wav garbage: silent shots"
garbage_file "Resources/sound/Bullet Sound.wav" 4096
remove_file Resources/sound/marovine.ogg
record_sound
plays_on game shots_silent

robust_case "sound/Rock Break.wav claiming 4 GiB of samples"
wav_claiming "Resources/sound/Rock Break.wav" 4294967280
plays_on game resident_below 600

robust_case "sound/marovine.ogg garbage: a silent menu"
garbage_file Resources/sound/marovine.ogg 4096
record_sound
plays_on menu silent_for 0.5

robust_case "sound/marovine.ogg cut in half"
cut_file Resources/sound/marovine.ogg $(($(stat -L -c %s "$ZARKOVIA_RESOURCES/sound/marovine.ogg") / 2))
plays_on menu

robust_case "Shader/Light.frag does not compile"
replace_file Resources/Shader/Light.frag 'void main() { gl_FragColor = no_such_thing; }'
plays_on game says_on_stderr 'Failed to compile fragment shader'

robust_case "Shader/Light.vert garbage"
garbage_file Resources/Shader/Light.vert 2048
plays_on game says_on_stderr 'shader'
