#!/usr/bin/env bash
# The portable build on a system that has none of the libraries it brings:
# the tarball is unpacked into a folder whose path has spaces, and its
# launcher starts in a mount namespace where the system's copies of SFML,
# OpenAL, FreeType, FLAC, Vorbis, Ogg, spdlog, fmt (and any other library the
# folder brings) are gone, and at first the system's C++ runtime too, as on a
# system whose runtime is older than the game's. The player starts a game and
# presses C: the capture lands in their own game folder, nothing in the
# unpacked one. Every library the folder brings was loaded from it, the C++
# runtime from its lib/runtime/ (the system's graphics driver runs on it), the
# desktop's OpenGL from the system. The close button ends the game with 0.
# Then, with the system's C++ runtime back, the game starts on that one, and
# the menu's music plays (the folder's OpenAL Soft and Vorbis at work).
#
# Skipped (exit code 77) when there is no tarball (bash scripts/portable.sh
# makes it, bash scripts/portable.sh --test makes it and runs this), or
# without root, which a mount namespace needs.
if [[ ! -f "${ZARKOVIA_PORTABLE_TARBALL:-}" ]]; then
    echo "skipped: no portable build at '${ZARKOVIA_PORTABLE_TARBALL:-}' (bash scripts/portable.sh makes it)"
    exit 77
fi
if [[ $EUID -ne 0 ]]; then
    echo "skipped: hiding the system's libraries from the game takes root (a mount namespace)"
    exit 77
fi
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_install.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_install.sh"
# shellcheck source=SCRIPTDIR/../lib_portable.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_portable.sh"

unpack_portable

# --- the system has an older C++ runtime than the game's (here: none) -------
HIDE_SYSTEM_CXX_RUNTIME=1
start_portable
start_playing
assert_libraries_from_folder folder
assert_game_folder_links_to "$PORTABLE_FOLDER"

[[ ! -e "$(capture_file 0)" ]] || fail "a capture exists before C was pressed"
press_key c
capture=$(await_capture 0)
assert_jpeg_1920x1080 "$capture"
# The game screen: the red health bar at the top left.
assert_area_colour "$capture" 24 24 40 16 255 0 0 40
[[ -z "$(find "$PORTABLE_FOLDER" -name '*.jpg')" ]] || fail "a capture was written into the unpacked folder"
send_close
expect_exit 0

# --- the system's C++ runtime is as new as the game's -----------------------
HIDE_SYSTEM_CXX_RUNTIME=0
mkdir -p "$WORKDIR"
record_sound
start_portable
find_window
wait_for_menu
assert_libraries_from_folder system
assert_sound 1 above "$AUDIBLE"
send_close
expect_exit 0
