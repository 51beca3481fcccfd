#!/usr/bin/env bash
# A display that cannot draw with OpenGL: an X server without GLX (many VNC
# servers, ssh -X to a headless machine), and an OpenGL driver that cannot be
# loaded. The game says so in one line with the reason the system gave and
# exits with code 1: no crash, no X protocol report, no line of the driver's
# own beside it.
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# shellcheck source=SCRIPTDIR/../lib_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_display.sh"

# refused WHAT [ENV...]: the game started on $DISPLAY with that environment
# ends at once with exit code 1 and exactly one line, which goes to $REFUSAL
REFUSAL=""
refused()
{
    local what="$1"
    shift
    log "$what"
    launch_as_player "$WORKDIR" env "$@" ALSOFT_DRIVERS=null "$ZARKOVIA_EXE"
    expect_exit 1
    REFUSAL=$(game_output)
    log "$what: $REFUSAL"
    assert_eq "$what: lines the game wrote" 1 "$(wc -l <<<"$REFUSAL")"
    GAME_PID=""
}

prepare_workdir
needs="ZARKOVIA needs OpenGL, which this display does not offer: "

start_lone_display -extension GLX
refused "an X server without GLX"
assert_eq "the line" "${needs}the X server of the display \"$DISPLAY\" has no GLX extension" "$REFUSAL"
stop_display

# Mesa names the folder it looked in, and the X server refuses the context
# it then asks for without a driver.
start_display
noDrivers="$E2E_ARTEFACTS/no drivers"
mkdir -p "$noDrivers"
refused "no OpenGL driver where Mesa looks" LIBGL_DRIVERS_PATH="$noDrivers"
[[ "$REFUSAL" == "${needs}no OpenGL context could be made: "*"$noDrivers/"*"; the X server refused X_GLXCreateContext: BadValue"* ]] ||
    fail "the line does not give the driver's and the X server's reasons: $REFUSAL"
