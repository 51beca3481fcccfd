#!/usr/bin/env bash
# The emulated pad as SFML 2.5.1's own joystick code sees it on Linux: plugged
# and unplugged at any time, its name and ids, its buttons, and its axes with
# the kernel's signs (triggers resting at -100, the hat's up negative). The
# pad layouts rely on these facts. Then the game itself runs with the pad.
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# shellcheck source=SCRIPTDIR/../lib_pad.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_pad.sh"

rest="axes X 0.0 Y 0.0 Z -100.0 R -100.0 U 0.0 V 0.0 PovX 0.0 PovY 0.0"

log "an Xbox 360 pad under xpad, not plugged in yet"
use_pad
start_pad_probe
probe_expect connected "connected 0"

log "plugged in while SFML runs"
pad_plug
probe_expect connected "connected 1"
probe_expect name "name Microsoft X-Box 360 pad"
probe_expect ids "ids 045e 028e"
probe_expect counts "counts buttons 11 axes X Y Z R U V PovX PovY"
# Both triggers at rest from the first look: joydev's first records say so.
probe_expect axes "$rest"
probe_expect pressed "pressed"

log "buttons: A and Start held, then A let go"
pad_press a
pad_press start
probe_expect pressed "pressed 0 7"
pad_release a
probe_expect pressed "pressed 7"
pad_release start
probe_expect pressed "pressed"

log "axes: ABS_RZ is SFML's R, ABS_RX U, ABS_RY V"
pad_axis X 32767
pad_axis Y -32767
pad_axis RZ 32767
pad_axis RX -16384
pad_axis RY 16384
probe_expect axes "axes X 100.0 Y -100.0 Z -100.0 R 100.0 U -50.0 V 50.0 PovX 0.0 PovY 0.0"
for axis in X Y RX RY; do pad_axis "$axis" 0; done
pad_axis RZ -32767
probe_expect axes "$rest"

log "the hat: up is PovY -100 on Linux, no sign change by SFML"
pad_axis HAT0Y -32767
probe_expect axes "axes X 0.0 Y 0.0 Z -100.0 R -100.0 U 0.0 V 0.0 PovX 0.0 PovY -100.0"
pad_axis HAT0Y 32767
pad_axis HAT0X -32767
probe_expect axes "axes X 0.0 Y 0.0 Z -100.0 R -100.0 U 0.0 V 0.0 PovX -100.0 PovY 100.0"

log "unplugged with B held and the hat pressed: gone, and plugged back at rest"
pad_press b
probe_expect pressed "pressed 1"
pad_unplug
probe_expect connected "connected 0"
probe_expect pressed "pressed"
pad_plug
probe_expect connected "connected 1"
probe_expect pressed "pressed"
probe_expect axes "$rest"

log "unplugged and plugged back between two looks: one look without it, then a new pad with Start held"
pad_unplug
pad_press start
pad_plug
probe_expect connected "connected 0"
probe_expect connected "connected 1"
probe_expect pressed "pressed 7"
pad_release start
probe_expect pressed "pressed"
stop_pad_probe
assert_file_lacks "$PAD_DIR/probe.err" . "SFML's complaints about the emulated pad"

log "another pad: ids, name, count and axes as configured (a Switch Pro under hid-nintendo)"
use_pad VENDOR=057e PRODUCT=2009 "NAME=Nintendo Switch Pro Controller" BUTTONS=14 AXES=X,Y,RX,RY,HAT0X,HAT0Y
start_pad_probe
pad_plug
probe_expect ids "ids 057e 2009"
probe_expect name "name Nintendo Switch Pro Controller"
probe_expect counts "counts buttons 14 axes X Y U V PovX PovY"
probe_expect axes "axes X 0.0 Y 0.0 U 0.0 V 0.0 PovX 0.0 PovY 0.0"
pad_press 13
pad_axis HAT0Y -32767
probe_expect pressed "pressed 13"
probe_expect axes "axes X 0.0 Y 0.0 U 0.0 V 0.0 PovX 0.0 PovY -100.0"
stop_pad_probe

log "the game with the pad preloaded: it plays from its files as before, pad in or out"
GAME_ENV=()
use_pad
prepare_workdir
pad_plug
start_game
find_window
await_pad_in_game
pad_tap start
pad_axis X 32767
pad_unplug
await_pad_out_of_game
pad_plug
await_pad_in_game
pad_tap a
game_running || fail "the game ended while the pad came and went"
send_close
expect_exit 0
assert_file_lacks "$GAME_STDERR" 'joystick|udev' "SFML's complaints about the emulated pad"
