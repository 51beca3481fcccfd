#!/usr/bin/env bash
# The Windows build, ended by the system under Wine: Ctrl+C in its console
# (Wine turns a SIGINT to the process into the console's Ctrl+C event; see
# console_ctrl_c in lib_wine.sh) and the end of the session (wineboot
# --end-session sends the windows WM_QUERYENDSESSION and WM_ENDSESSION, and
# ends the process once they are answered) each end the game as its close
# button would: exit code 0, and the sound recording finished, which only an
# orderly end does. Ctrl+C pressed twice in quick succession ends it at once,
# with the code the system's own Ctrl+C handling gives (0xC000013A, of which
# the exit status keeps the low byte, 58): whichever of the two reaches the
# game's handler second finds the first already taken.
#
# Skipped (exit code 77) when there is no zip: bash scripts/windows.sh makes
# it, and bash scripts/windows.sh --test makes it and runs this.
if [[ ! -f "${ZARKOVIA_WINDOWS_ZIP:-}" ]]; then
    echo "skipped: no Windows build at '${ZARKOVIA_WINDOWS_ZIP:-}' (bash scripts/windows.sh makes it)"
    exit 77
fi
# shellcheck source=SCRIPTDIR/../lib_menu.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_menu.sh"
# shellcheck source=SCRIPTDIR/../lib_signals.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_signals.sh"
# shellcheck source=SCRIPTDIR/../lib_wine.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib_wine.sh"

unzip_windows_game
make_wine_prefix
# shellcheck disable=SC2034  # record_sound keeps its settings there
WORKDIR="$WINDOWS_GAME"

# menu_under_wine: the game started with its sound recorded, at its menu
menu_under_wine()
{
    record_sound
    start_windows_game
    find_window
    wait_for_menu
}

log "Ctrl+C"
menu_under_wine
console_ctrl_c 1
expect_exit 0
sound_file_finished || fail "Ctrl+C: the game was ended on the spot (its sound recording is unfinished)"
game_ended

log "the session ends"
menu_under_wine
"$WINE" wineboot --end-session >"$E2E_ARTEFACTS/end-session.log" 2>&1 || fail "wineboot --end-session failed"
expect_exit 0
sound_file_finished || fail "the session's end: the game was ended on the spot (its sound recording is unfinished)"
game_ended

log "Ctrl+C twice"
menu_under_wine
console_ctrl_c 2
expect_exit 58
! sound_file_finished || fail "Ctrl+C twice: the game ended in order instead of at once"
