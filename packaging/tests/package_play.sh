#!/usr/bin/env bash
# The packaged game as a player meets it, where the package is installed in
# /usr: an ordinary user with a new home starts `zarkovia` from /usr/games,
# clicks play and presses C. The capture lands in the game folder the launcher
# keeps, ~/.local/share/zarkovia/Resources/Capture/, owned by the player, and
# nothing is written into the installation.
#
# Run as root (it makes the user); packaging/tests/package_install_test.sh
# runs it in a fresh Debian chroot. Needs the end-to-end tools (Xvfb,
# xdotool, ImageMagick) and ZARKOVIA_SEND_CLOSE, the close-request helper.
# shellcheck source=../../tests/e2e/lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e/lib_menu.sh"
# shellcheck source=../../tests/e2e/lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e/lib_game.sh"
# shellcheck source=../../tests/e2e/lib_world.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e/lib_world.sh"

[[ $EUID -eq 0 ]] || fail "run as root: the test makes an ordinary user to play"
[[ -x /usr/games/zarkovia ]] || fail "the package is not installed: no /usr/games/zarkovia"

player=zarkovia-player
id "$player" >/dev/null 2>&1 || useradd --no-create-home --shell /bin/sh "$player"
player_home=$(mktemp -d /tmp/zarkovia-player.XXXXXX)
chown "$player:" "$player_home"
WORKDIR="$player_home/.local/share/zarkovia"
# The pictures the checks compare with are the installed ones.
ZARKOVIA_RESOURCES=/usr/share/games/zarkovia/Resources
marker="$E2E_ARTEFACTS/before-start"
touch "$marker"

start_display
launch_as_player "$player_home" runuser -u "$player" -- env -i HOME="$player_home" \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games DISPLAY="$DISPLAY" \
    LP_NUM_THREADS=1 ALSOFT_DRIVERS=null zarkovia
log "zarkovia started as $player with HOME=$player_home"
start_playing

[[ ! -e "$(capture_file 0)" ]] || fail "a capture exists before C was pressed"
press_key c
capture=$(await_capture 0)
# The game writes the capture while it plays on; once it has closed, the
# file is surely complete.
send_close
expect_exit 0 5
assert_jpeg_1920x1080 "$capture"
# The game screen: the red health bar at the top left.
assert_area_colour "$capture" 24 24 40 16 255 0 0 40
assert_eq "owner of the capture" "$player" "$(stat -c %U "$capture")"

# The game folder is the player's: links to the installed data, a real Capture/.
for file in res/Ship.dat fonts/ALGER.ttf Data/playerData.vexamod; do
    assert_eq "Resources/$file in the game folder" "/usr/share/games/zarkovia/Resources/$file" \
        "$(readlink -- "$WORKDIR/Resources/$file")"
done
written=$(find /usr /etc /var/lib/dpkg -newer "$marker" \( -type f -o -type l \) -print 2>/dev/null | head -n 5)
[[ -z "$written" ]] || fail "the game wrote outside the player's folder: $written"
cp -- "$capture" "$E2E_ARTEFACTS/Capture0.jpg"
log "capture $capture: 1920 x 1080 JPEG of the game screen"
rm -rf -- "$player_home"
echo "package play: 1 passed, 0 failed"
