#!/usr/bin/env bash
# The Windows build, played under Wine. The zip is unpacked into a folder
# whose path has spaces, and zarkovia.exe is started from another folder, as
# Explorer may do on a double-click. A window titled "ZARKOVIA" shows the main
# menu as the Linux game draws it; the play button starts a game; C saves
# Resources/Capture/Capture0.jpg in the unpacked folder (and the next one
# passes over names already taken); F11 goes fullscreen and the game plays
# on (the window's own keyboard grab is no loss of focus); the close button
# ends the game with exit code 0. On a French keyboard the key at the place
# of W (which types Z) flies the ship up. Wine has no sound device here, and the game
# plays on without one. With the sound written to a file instead, the menu
# music is heard (the Ogg decoder and OpenAL32.dll at work). With a font
# missing, the game ends with exit code 1 and its one line both on the
# console and in a message box.
#
# Skipped (exit code 77) when there is no zip: bash scripts/windows.sh makes
# it, and bash scripts/windows.sh --test makes it and runs this.
if [[ ! -f "${ZARKOVIA_WINDOWS_ZIP:-}" ]]; then
    echo "skipped: no Windows build at '${ZARKOVIA_WINDOWS_ZIP:-}' (bash scripts/windows.sh makes it)"
    exit 77
fi
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"
# shellcheck source=SCRIPTDIR/../lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_world.sh"
# shellcheck source=SCRIPTDIR/../lib_screen.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_screen.sh"
# shellcheck source=SCRIPTDIR/../lib_wine.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_wine.sh"
# shellcheck source=SCRIPTDIR/../lib_keyboard.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_keyboard.sh"
# shellcheck source=SCRIPTDIR/../lib_capture.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_capture.sh"

unzip_windows_game
for file in zarkovia.exe OpenAL32.dll README.txt licences/SOURCES.txt licences/ZARKOVIA.txt \
    licences/libjpeg-turbo-BSD-IJG-zlib.txt; do
    [[ -s "$WINDOWS_GAME/$file" ]] || fail "the zip has no $file"
done
# The pictures, sounds, fonts and shaders are the Linux build's, byte for byte.
diff -r -x Capture "$ZARKOVIA_RESOURCES" "$WINDOWS_GAME/Resources" >"$E2E_ARTEFACTS/resources.diff" ||
    fail "the zip's Resources/ differs from the Linux build's: $(head -n 3 "$E2E_ARTEFACTS/resources.diff")"
[[ -d "$WINDOWS_GAME/Resources/Capture" ]] || fail "the zip has no Resources/Capture folder"

# The Linux game's main menu, to hold the Windows one against.
prepare_workdir
start_game
find_window
wait_for_menu
linux_menu=$(screenshot linux_menu)
send_close
expect_exit 0
game_ended

make_wine_prefix

# --- playing it, with no sound device ----------------------------------------
WORKDIR="$WINDOWS_GAME"
start_windows_game
find_window
assert_eq "window size" "1920 1080" "$(window_size)"
wait_for_menu
windows_menu=$(screenshot windows_menu)
difference=$(picture_difference "$linux_menu" "$windows_menu")
log "main menu under Wine against Linux: mean difference $difference"
assert_compare "mean difference of the Windows menu from the Linux menu (0 to 1)" "$difference" "<" 0.01

start_playing
[[ ! -e "$(capture_file 0)" ]] || fail "a capture exists before C was pressed"
press_key c
assert_jpeg_1920x1080 "$(await_capture 0)"
# A capture never replaces what has a name already: a file, or a folder.
echo "not a capture" >"$(capture_file 1)"
mkdir "$(capture_file 2)"
press_key c
assert_jpeg_1920x1080 "$(await_capture 3)"
assert_eq "what capture 1 holds" "not a capture" "$(cat "$(capture_file 1)")"
for number in 0 3; do
    assert_eq "size of Capture$number.jpg, read strictly" "1920 1080" "$(strict_jpeg_size "$(capture_file "$number")")"
done
assert_only_captures_left
assert_not_black "$(screenshot still_playing)"
game_running || fail "the game ended after the capture"
# Fullscreen: the window's own keyboard grab is no loss of focus, and the
# game plays on instead of pausing.
press_key F11
playing_fullscreen() { in_game "$(screenshot playing_fullscreen)"; }
await --game "the game playing on fullscreen" playing_fullscreen
sleep 1
playing_fullscreen || fail "the game paused once fullscreen"
# Leave it as a player would: P, the home button, QUIT. The fullscreen
# window covers the screen, so screen pixels are layout pixels.
press_key p
await --game "P pausing the fullscreen game" eval 'is_pause_on "$(screenshot paused_fullscreen)"'
screen_click() { xdotool mousemove "$1" "$2" && sleep 0.2 && xdotool mousedown 1 && sleep 0.1 && xdotool mouseup 1; }
screen_click "${PAUSE_HOME_BUTTON[@]}"
sleep 2
# shellcheck disable=SC2086
screen_click ${MENU_ITEM_CLICK[quit]}
expect_exit 0
# It really had no device.
assert_file_contains "$GAME_STDERR" "Failed to open the audio device" "SFML's note that there is no sound device"
game_ended

# --- a French keyboard: the ship's keys by place -----------------------------
# Wine takes the layout from the display's keyboard map as it starts.
load_layout fr
start_windows_game
find_window
wait_for_menu
start_playing
fly "${PLACE_W[fr]}" up french_up
# The key that types W (at Z's place) is not up: held with the key at S's
# place, it does not hold the ship back.
key_down w
fly "${PLACE_S[fr]}" down french_w_and_down
key_up w
send_close
expect_exit 0
game_ended
load_layout us

# --- the menu music, written to a file ---------------------------------------
record_sound
start_windows_game
find_window
wait_for_menu
settle_sound
assert_sound 1 above "$AUDIBLE"
send_close
expect_exit 0
game_ended

# --- a missing font: the one line in a message box ---------------------------
ALSOFT_CONFIG=""
rm -- "$WINDOWS_GAME/Resources/fonts/ALGER.ttf"
start_windows_game
find_message_box 60
screenshot fatal_message_box >/dev/null
game_running || fail "the game ended before the message box was closed"
send_close
expect_exit 1
assert_file_contains "$GAME_STDOUT" 'ZARKOVIA cannot go on: .*"Resources/fonts/ALGER.ttf"' "the line saying why the game stops"
