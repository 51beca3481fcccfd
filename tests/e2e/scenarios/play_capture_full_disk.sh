#!/usr/bin/env bash
# The capture folder lies on a nearly full disk (a 64 KiB file system, too
# small for a whole picture of the screen): C three times leaves only whole
# JPEGs or nothing at all, never a truncated or empty file under a capture's
# name, says once per press which file it could not save and why, and the
# game plays on. Mounting the small file system needs root: otherwise the
# scenario is skipped (exit 77).
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_game.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_game.sh"

if [[ $EUID -ne 0 ]]; then
    log "skipped: mounting a 64 KiB file system for the capture folder needs root"
    exit 77
fi

prepare_workdir
capture="$WORKDIR/Resources/Capture"
mount -t tmpfs -o size=64k,mode=0777 tmpfs "$capture" || fail "could not mount a 64 KiB tmpfs on $capture"
unmount_capture()
{
    local status=$?
    # Nothing here may end the script before the game and the display are
    # ended: a failed scenario's status, handed on, would do it under set -e.
    set +e
    umount -l "$capture" 2>/dev/null
    (exit "$status")
    e2e_cleanup
}
trap unmount_capture EXIT
# A little of the room is taken already, as on a disk that is nearly full.
head -c 20000 /dev/zero >"$capture/other.bin"

start_game
start_playing
for number in 0 1 2; do
    press_key c
    await_line "$GAME_STDOUT" "VexaLogger: .*Resources/Capture/Capture$number\.jpg" "the warning after press $((number + 1)) of C"
done
for number in 0 1 2; do
    assert_eq "warnings naming Capture$number.jpg" 1 \
        "$(grep -c "VexaLogger: Could not save the screen capture \"Resources/Capture/Capture$number\.jpg\": No space left on device" "$GAME_STDOUT" || true)"
done

# Hidden names too: a picture is written under one of the game's own
# (.zarkovia-capture-<pid>-<count>.tmp) before it takes its capture's name.
while IFS= read -r -d '' file; do
    name=$(basename "$file")
    [[ "$name" == other.bin ]] && continue
    [[ "$name" == Capture*.jpg ]] || fail "$name was left in the capture folder"
    jpeg_complete "$file" || fail "$name is not a whole JPEG ($(stat -c %s "$file") bytes)"
done < <(find "$capture" -mindepth 1 -maxdepth 1 -print0)
log "left in the capture folder: $(ls -A "$capture" | tr '\n' ' ')"

hold_key d 0.5
in_game "$(screenshot after_the_captures)" || fail "the game screen is gone after the captures"
send_close
expect_exit 0
