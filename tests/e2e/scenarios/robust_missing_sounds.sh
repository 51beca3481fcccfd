#!/usr/bin/env bash
# Each sound file missing in turn, and all of them: the game plays on in
# silence where the sound is missing (measured from just before the shots or
# the rock that would play it), and ends with exit code 0 when the window is
# closed.
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_robust.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_robust.sh"

# Where an effect is missing, so is the music, which would drown the silence
# to be heard; a ship as wide as the window makes rocks break on it.
robust_case "sound/Bullet Sound.wav missing: silent shots"
remove_file "Resources/sound/Bullet Sound.wav"
remove_file Resources/sound/marovine.ogg
record_sound
plays_on game shots_silent

robust_case "sound/Rock Break.wav missing: rocks break in silence, shots sound"
remove_file "Resources/sound/Rock Break.wav"
remove_file Resources/sound/marovine.ogg
wide_ship 1000
record_sound
plays_on game all_of rock_breaks_silent shots_audible

robust_case "sound/marovine.ogg missing: a silent menu"
remove_file Resources/sound/marovine.ogg
record_sound
plays_on menu silent_for 0.5

robust_case "every sound missing: a silent game"
remove_file Resources/sound
record_sound
plays_on game shots_silent
