# shellcheck shell=bash disable=SC2034  # the variables are for the scenarios
# Helpers for the scenarios of the portable build: unpack its tarball in a
# folder of the scenario's own and start its launcher as a player's desktop
# does, where the system has none of the libraries the folder brings. Source
# after lib_install.sh (the player's folders and the game folder checks).
#
# The tarball is $ZARKOVIA_PORTABLE_TARBALL (scripts/portable.sh writes it).

PORTABLE_FOLDER=""
# 1: the system's C++ runtime (libstdc++) is hidden too, as on a system whose
# runtime is older than the game's, so the launcher takes the folder's own.
HIDE_SYSTEM_CXX_RUNTIME=0

# unpack_portable: the tarball unpacked into a folder whose path has spaces
# and a letter beyond ASCII; sets PORTABLE_FOLDER to its one top folder, and
# ZARKOVIA_RESOURCES to its data (the pictures the checks compare with).
unpack_portable()
{
    [[ -f "${ZARKOVIA_PORTABLE_TARBALL:-}" ]] || fail "ZARKOVIA_PORTABLE_TARBALL is not the tarball: '${ZARKOVIA_PORTABLE_TARBALL:-}'"
    local into="$E2E_ARTEFACTS/unpacked här"
    mkdir -p -- "$into"
    tar -xzf "$ZARKOVIA_PORTABLE_TARBALL" -C "$into" || fail "could not unpack $ZARKOVIA_PORTABLE_TARBALL"
    PORTABLE_FOLDER="$into/$(basename -- "$ZARKOVIA_PORTABLE_TARBALL" .tar.gz)"
    [[ -x "$PORTABLE_FOLDER/zarkovia" ]] || fail "the tarball has no launcher $(basename -- "$PORTABLE_FOLDER")/zarkovia"
    ZARKOVIA_RESOURCES="$PORTABLE_FOLDER/share/zarkovia/Resources"
    log "unpacked into $PORTABLE_FOLDER"
}

# hidden_library_patterns -> one file name pattern a line: every library the
# folder brings, those a player's system may well lack, and the C++ runtime
# when HIDE_SYSTEM_CXX_RUNTIME=1
hidden_library_patterns()
{
    local library
    for library in "$PORTABLE_FOLDER"/lib/*.so*; do
        echo "${library##*/}*"
    done
    printf '%s\n' 'libsfml-*' 'libopenal.so*' 'libfreetype.so*' 'libFLAC.so*' 'libvorbis*.so*' 'libogg.so*' \
        'libspdlog.so*' 'libfmt.so*' 'libjpeg.so*'
    ((HIDE_SYSTEM_CXX_RUNTIME)) && echo 'libstdc++.so*'
    return 0
}

# start_portable: runs the folder's launcher from an unrelated folder, with
# the player's HOME and XDG_DATA_HOME (like start_launcher), in a mount
# namespace of its own where the system's copies of hidden_library_patterns
# are gone; null audio, or the recording record_sound asked for. The launcher
# replaces itself with the game, so $GAME_PID is the game's.
start_portable()
{
    [[ -n "$PORTABLE_FOLDER" ]] || fail "start_portable before unpack_portable"
    game_running && fail "start_portable: the game is already running (pid $GAME_PID)"
    start_display
    local elsewhere="$E2E_ARTEFACTS/elsewhere" patterns
    mkdir -p "$elsewhere" "$PLAYER_HOME"
    mapfile -t patterns < <(hidden_library_patterns)
    # The frame log would bring the system's own libraries back in: the
    # portable game's frames are judged by the clock.
    FRAME_LOG=""
    local -a audio=(ALSOFT_DRIVERS=null)
    [[ -n "$ALSOFT_CONFIG" ]] && audio=(ALSOFT_CONF="$ALSOFT_CONFIG")
    local -a cap
    mapfile -t cap < <(frame_cap)
    launch_as_player "$elsewhere" unshare --mount --propagation private -- \
        bash "$(dirname "${BASH_SOURCE[0]}")/hide_system_libraries.sh" "$E2E_ARTEFACTS/namespace" "${patterns[@]}" -- \
        env -u ALSOFT_CONF -u ALSOFT_DRIVERS -u LD_LIBRARY_PATH LP_NUM_THREADS=1 "${audio[@]}" \
        HOME="$PLAYER_HOME" XDG_DATA_HOME="$PLAYER_DATA_HOME" "$PORTABLE_FOLDER/zarkovia" "${cap[@]}"
    log "portable launcher started, pid $GAME_PID, the system's copies of ${#patterns[@]} libraries hidden"
}

# mapped_libraries -> the path of every shared library the running game has
# loaded, one a line
mapped_libraries()
{
    sed -nE 's/^([^ ]+ +){5}(\/.*\.so[^/]*)$/\2/p' "/proc/$GAME_PID/maps" | sort -u
}

# assert_libraries_from_folder folder|system: the running game took every
# library the folder brings from the folder, none from the system (whose
# copies are gone where it runs), and the C++ runtime from the folder's
# lib/runtime/ or from the system, as said.
assert_libraries_from_folder()
{
    game_running || fail "assert_libraries_from_folder: the game is not running"
    local mapped outside library name cxx
    mapped=$(mapped_libraries)
    printf '%s\n' "$mapped" >"$E2E_ARTEFACTS/mapped-libraries-$1.txt"
    # Kept whole, never piped into grep -q: leaving a pipe at the first match
    # kills its writer, and under pipefail a library that is there reads as
    # missing whenever the list is longer than one write.
    outside=$(grep -v -F -- "$PORTABLE_FOLDER/" <<<"$mapped" || true)
    for library in "$PORTABLE_FOLDER"/lib/*.so*; do
        name=${library##*/}
        grep -qxF -- "$library" <<<"$mapped" || fail "the game did not load $name from the folder (see mapped-libraries-$1.txt)"
        [[ ! -e "/proc/$GAME_PID/root/usr/lib/x86_64-linux-gnu/$name" ]] ||
            fail "the system's $name was not hidden from the game"
        if grep -q "/${name%%.so*}\.so" <<<"$outside"; then
            fail "the game loaded a second ${name%%.so*} from outside the folder: $(grep "/${name%%.so*}\.so" <<<"$outside" | head -n 2)"
        fi
    done
    cxx=$(grep '/libstdc++\.so' <<<"$mapped") || fail "the game has no C++ runtime loaded"
    case $1 in
        folder) assert_eq "the C++ runtime the game loaded" "$PORTABLE_FOLDER/lib/runtime/libstdc++.so.6" "$cxx" ;;
        system) [[ "$cxx" != "$PORTABLE_FOLDER/"* ]] || fail "the game took the folder's C++ runtime, not the system's: $cxx" ;;
        *) fail "assert_libraries_from_folder: say folder or system for the C++ runtime, not '$1'" ;;
    esac
    # The desktop's own libraries come from the system.
    grep -q '/libGL\.so' <<<"$outside" || fail "the game did not load the system's libGL"
}
