#!/usr/bin/env bash
# Builds ZARKOVIA for any x86-64 Linux desktop, here on Debian 12, and writes
# dist/zarkovia-<version>-linux-x86_64.tar.gz.
#
#   bash scripts/portable.sh          build the tarball
#   bash scripts/portable.sh --test   build it, then test it (root: the test
#                                     hides the system's libraries in a mount
#                                     namespace of its own)
#
# Exit status: 0 done; 1 a build step, a check or the test failed; 75 the
# archive would not give out OpenAL Soft's source (nothing built then).
#
# The tarball holds one folder: the launcher zarkovia at its top, the game and
# the libraries it brings in lib/ (each finds the others through its run path,
# $ORIGIN), GCC's C++ runtime in lib/runtime/ (used only where the system's is
# older), the data, the desktop entry and the icons under share/, README.txt,
# licences/ and source/. Which libraries come along is decided in
# packaging/portable/libraries.txt: this script follows the game's
# dependencies and stops at a library listed nowhere there. They are Debian
# 12's, except OpenAL Soft, built here from the upstream tarball of Debian
# 13's source package (the one the Windows build uses; Debian 12's source is
# no longer served, and the LGPL wants the source beside the library).
# packaging/portable/check_tree.sh then checks the folder: every library
# needed is in it or the system's, no file needs a glibc newer than 2.35, and
# nothing carries debug information.
#
# The game is built from the files git knows, as they are in the working tree
# (uncommitted changes to them are in; SOURCES.txt in the tarball says so),
# copied to a folder of their own: nothing else in the working tree gets in.
#
# Everything lands in build-portable/ (BUILD_PORTABLE_DIR): the downloaded
# source in sources/ (kept: a second run reuses it), OpenAL Soft in openal/,
# the game in game/ and install/, the tarball's folder in stage/, a log per
# step in logs/. The test's helpers are built in build/ (BUILD_DIR), as for
# scripts/test.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${BUILD_PORTABLE_DIR:-$root/build-portable}"
native="${BUILD_DIR:-$root/build}"
lists="$root/packaging/portable/libraries.txt"

run_test=0
case "${1:-}" in
    "") ;;
    --test) run_test=1 ;;
    -h | --help)
        sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        echo "portable.sh: unknown option '$1' (use --test or nothing)" >&2
        exit 2
        ;;
esac

sources="$out/sources"
apt_dir="$out/apt"
openal_prefix="$out/openal"
times="$out/times.txt"
logs="$out/logs"
mkdir -p "$sources" "$apt_dir" "$logs"
: >"$times"

log() { printf '[portable] %s\n' "$*" >&2; }
# A step that fails ends the script with 1, except that a source the archive
# will not give out ends it with 75 (EX_TEMPFAIL): nothing of ours is wrong then.
failure_status=1
die() { printf 'portable.sh: %s\n' "$*" >&2; exit "$failure_status"; }
# shellcheck source=SCRIPTDIR/build_steps.sh
source "$root/scripts/build_steps.sh"
# shellcheck source=SCRIPTDIR/debian_archive.sh
source "$root/scripts/debian_archive.sh"

version=$(sed -n 's/^project(zarkovia VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[[ -n "$version" ]] || die "no version in $root/CMakeLists.txt"
name="zarkovia-$version-linux-x86_64"
stage="$out/stage/$name"
tarball="$root/dist/$name.tar.gz"

# --- packages ---------------------------------------------------------------

# OpenAL Soft's sound backends are built against the sound servers' headers
# (it opens their libraries at run time); the test needs gio to start the
# desktop entry as a desktop does.
step packages bash "$root/scripts/setup.sh" git patchelf binutils python3 \
    libpipewire-0.3-dev libpulse-dev libasound2-dev util-linux libglib2.0-bin

# --- OpenAL Soft ------------------------------------------------------------

fetch_openal_source()
{
    if [[ -f "$sources/openal-soft/.fetched" ]]; then
        echo "OpenAL Soft's source is already in $sources/openal-soft"
        return 0
    fi
    prepare_apt trixie trixie
    fetch_openal
}
failure_status=75
step sources fetch_openal_source
failure_status=1

# The backends of the sound servers desktops run, each required so that a
# missing header fails the build instead of leaving a backend out; the
# library opens their client libraries at run time. No JACK (PipeWire serves
# its players), sndio and PortAudio (rare on Linux desktops), no RTKit (it
# would open D-Bus), no built-in HRTF data (only for headphones set up for it).
openal_options=("${openal_library_options[@]}" -DALSOFT_EMBED_HRTF_DATA=OFF -DALSOFT_RTKIT=OFF
    -DALSOFT_BACKEND_JACK=OFF -DALSOFT_BACKEND_SNDIO=OFF -DALSOFT_BACKEND_PORTAUDIO=OFF
    -DALSOFT_REQUIRE_PIPEWIRE=ON -DALSOFT_REQUIRE_PULSEAUDIO=ON -DALSOFT_REQUIRE_ALSA=ON -DALSOFT_REQUIRE_OSS=ON)
build_openal()
{
    # The options above and no others: none left in the cache by a former run.
    rm -f -- "$out/openal-build/CMakeCache.txt"
    cmake -S "$sources/openal-soft/openal-soft-$openal_version" -B "$out/openal-build" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$openal_prefix" "${openal_options[@]}"
    nice cmake --build "$out/openal-build" -j"$(nproc)"
    cmake --install "$out/openal-build"
}
step openal-soft build_openal

# --- the game ---------------------------------------------------------------

copy_sources()
{
    rm -rf -- "$out/source"
    mkdir -p "$out/source"
    (cd "$root" && git ls-files -z --cached) |
        (cd "$root" && tar --null --no-recursion --ignore-failed-read -T - -cf -) |
        tar -xf - -C "$out/source"
}
step source copy_sources

# Laid out as the tarball's folder: the launcher at the top, the game in lib/,
# the data in share/zarkovia/.
game_build()
{
    cmake -S "$out/source" -B "$out/game" -DCMAKE_BUILD_TYPE=Release \
        -DZARKOVIA_BUILD_TESTS=OFF -DZARKOVIA_BUILD_BENCHMARKS=OFF -DZARKOVIA_PORTABLE=ON \
        -DZARKOVIA_LAUNCHER_DIR=. -DZARKOVIA_GAME_DIR=lib -DZARKOVIA_DATA_DIR=share/zarkovia
    nice cmake --build "$out/game" -j"$(nproc)"
    rm -rf -- "$out/install"
    cmake --install "$out/game" --prefix "$out/install"
}
step game game_build

# --- the folder -------------------------------------------------------------

# kind_of SONAME -> what libraries.txt says of it: bundle, runtime, system or nothing
kind_of() { awk -v name="$1" '$2 == name && $1 ~ /^(bundle|runtime|system)$/ { print $1 }' "$lists"; }

# licence_of SONAME -> the licence libraries.txt gives a library to bring
licence_of() { awk -v name="$1" '$2 == name { $1 = $2 = ""; sub(/^ +/, ""); print }' "$lists"; }

needed_by() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }

# bundle_libraries: follows the game's dependencies from lib/zarkovia and
# copies each library libraries.txt says to bring; notes in $out/bundled.txt
# where each came from and in $out/system.txt what the system gives.
bundle_libraries()
{
    # The files the loader takes here: the system's, and OpenAL Soft's build.
    local -A path_of=()
    # A line is "<soname> => <path> (<address>)"; the path may hold spaces
    # (the checkout's folder, where OpenAL Soft is built).
    local soname path line
    while IFS= read -r line; do
        [[ "$line" =~ ^[[:space:]]*([^[:space:]]+)\ =\>\ (.+)\ \(0x[0-9a-f]+\)$ ]] || continue
        soname=${BASH_REMATCH[1]}
        path=${BASH_REMATCH[2]}
        [[ -f "$path" ]] && path_of[$soname]=$path
    done < <(LD_LIBRARY_PATH="$openal_prefix/lib" ldd "$stage/lib/zarkovia")

    local -a queue=("$stage/lib/zarkovia")
    local -A seen=()
    local file library kind target
    : >"$out/bundled.txt"
    : >"$out/system.txt"
    while ((${#queue[@]} > 0)); do
        file=${queue[0]}
        queue=("${queue[@]:1}")
        for library in $(needed_by "$file"); do
            [[ -z "${seen[$library]:-}" ]] || continue
            seen[$library]=1
            kind=$(kind_of "$library")
            case $kind in
                system) echo "$library" >>"$out/system.txt" ;;
                bundle | runtime)
                    [[ -n "${path_of[$library]:-}" ]] || die "$library (needed by ${file##*/}) is not on this machine"
                    target="$stage/lib/$library"
                    [[ $kind == runtime ]] && target="$stage/lib/runtime/$library"
                    cp -L -- "${path_of[$library]}" "$target"
                    chmod 0644 -- "$target"
                    printf '%s\t%s\n' "${target#"$stage"/}" "$(readlink -f -- "${path_of[$library]}")" >>"$out/bundled.txt"
                    queue+=("$target")
                    ;;
                *) die "$library (needed by ${file##*/}) is in no list of packaging/portable/libraries.txt: say there whether the game brings it (bundle) or the player's system gives it (system)" ;;
            esac
        done
    done
}

# owner_of FILE -> the Debian package (name:arch) that installed FILE. dpkg
# knows it by the path its package ships, which a merged /usr may reach
# through /lib.
owner_of()
{
    local path owner
    for path in "$1" "${1#/usr}"; do
        owner=$(dpkg -S "$path" 2>/dev/null | sed -n '1s/: .*//p') || true
        [[ -z "$owner" ]] || { echo "$owner"; return 0; }
    done
    die "no Debian package owns $1"
}

# The licences of every library brought, the texts they name, and where each
# file came from (licences/SOURCES.txt); the list README.txt gives.
write_licences()
{
    local licences="$stage/licences" commit dirty=""
    cp -- "$root/LICENSE" "$licences/ZARKOVIA.txt"
    cp -- "$stage/share/zarkovia/Resources/fonts/ALGER.LICENSE" "$licences/font-OldStandard-OFL.txt"
    cp -- "$stage/share/zarkovia/Resources/fonts/PartyConfettiRegular.LICENSE" "$licences/font-Comfortaa-OFL.txt"
    openal_licences "$sources/openal-soft/openal-soft-$openal_version" "$licences"
    # The LGPL asks for OpenAL Soft's source beside the library: the very
    # tarball it was built from.
    cp -- "$sources/openal-soft/openal-soft_${openal_version}.orig.tar.gz" "$stage/source/"

    commit=$(git -C "$root" rev-parse HEAD 2>/dev/null || echo unknown)
    [[ -z "$(git -C "$root" status --porcelain --untracked-files=no 2>/dev/null)" ]] ||
        dirty=" (with changes not committed yet)"
    {
        echo "What this folder was built from"
        echo
        echo "lib/zarkovia, share/: ZARKOVIA $version from commit $commit$dirty,"
        echo "  built with Debian 12's GCC $(gcc -dumpversion) (CMake, Release); the data made by ZARKOVIA's own"
        echo "  generator, the fonts Debian's fonts-oldstandard and fonts-comfortaa."
        echo
        echo "Libraries, each from a Debian 12 binary package (its copyright file is licences/PACKAGE.txt):"
    } >"$licences/SOURCES.txt"
    : >"$out/readme-libraries.txt"
    : >"$out/sources-openal.txt"

    local file origin package doc text
    local -A copied=()
    while IFS=$'\t' read -r file origin; do
        if [[ "$origin" == "$openal_prefix"/* ]]; then
            echo "  $file: built here from $(cat "$sources/openal-soft/VERSION")" >>"$out/sources-openal.txt"
            printf '  %-28s %s: OpenAL Soft %s, its source in source/ (licences/OpenAL-Soft-*.txt)\n' \
                "$file" "$(licence_of "${file##*/}")" "$openal_version" >>"$out/readme-libraries.txt"
            continue
        fi
        package=$(owner_of "$origin")
        doc=${package%%:*}
        printf '  %-34s %s %s (source package %s)\n' "$file" "$doc" \
            "$(dpkg-query -W -f='${Version}' "$package")" "$(dpkg-query -W -f='${source:Package} ${source:Version}' "$package")" \
            >>"$licences/SOURCES.txt"
        if [[ -z "${copied[$doc]:-}" ]]; then
            cp -L -- "/usr/share/doc/$doc/copyright" "$licences/$doc.txt"
            copied[$doc]=1
            while read -r text; do
                mkdir -p "$licences/common-licenses"
                cp -L -- "$text" "$licences/common-licenses/"
            done < <(grep -oE '/usr/share/common-licenses/[A-Za-z0-9.+_-]+' "$licences/$doc.txt" | sed 's/\.$//' | sort -u)
        fi
        printf '  %-28s %s: Debian package %s (licences/%s.txt)\n' "$file" "$(licence_of "${file##*/}")" "$doc" "$doc" \
            >>"$out/readme-libraries.txt"
    done <"$out/bundled.txt"
    {
        echo
        echo "Built here:"
        cat "$out/sources-openal.txt"
        echo "  CMake options: ${openal_options[*]}" | fold -s -w 100 | sed '2,$s/^/    /'
        echo "  Debian's packaging patches are not applied. Its source is source/openal-soft_${openal_version}.orig.tar.gz."
        echo
        echo "lib/runtime/libstdc++.so.6: Debian's copy asks glibc for arc4random at version GLIBC_2.36, which"
        echo "  only std::random_device calls, and nothing in this folder uses; that version was dropped"
        echo "  from its tables (packaging/portable/drop_symbol_version.py), so that it loads with glibc 2.34."
    } >>"$licences/SOURCES.txt"
    rm -f -- "$out/sources-openal.txt"
}

# README.txt: the template with the version, the glibc needed, and the lists
# of the libraries the folder brings and the system must give.
write_readme()
{
    local glibc
    glibc=$(sed -n 's/^glibc: the folder needs glibc \([0-9.]*\) or newer$/\1/p' "$out/check.txt")
    [[ -n "$glibc" ]] || die "check_tree.sh named no glibc version"
    VERSION=$version GLIBC=$glibc SYSTEM_LIBRARIES="$(LC_ALL=C sort "$out/system.txt" | paste -sd' ' | fold -s -w 72 | sed 's/^/  /')" \
        BUNDLED_LIBRARIES="$(cat "$out/readme-libraries.txt")" \
        awk 'function put(line, key, value,   at, done) {
                 done = ""
                 while ((at = index(line, "@" key "@")) > 0) {
                     done = done substr(line, 1, at - 1) value
                     line = substr(line, at + length(key) + 2)
                 }
                 return done line
             }
             {
                 split("VERSION GLIBC SYSTEM_LIBRARIES BUNDLED_LIBRARIES", keys, " ")
                 for (i = 1; i in keys; ++i) $0 = put($0, keys[i], ENVIRON[keys[i]])
                 print
             }' "$root/packaging/portable/README.txt.in" >"$stage/README.txt"
    ! grep -n '@[A-Z_]*@' "$stage/README.txt" || die "README.txt has a placeholder left (above)"
}

stage_folder()
{
    rm -rf -- "$out/stage"
    mkdir -p "$stage/lib/runtime" "$stage/share" "$stage/licences" "$stage/source"
    local install="$out/install"
    cp -- "$install/zarkovia" "$stage/zarkovia"
    cp -- "$install/lib/zarkovia" "$stage/lib/zarkovia"
    cp -a -- "$install/share/zarkovia" "$install/share/icons" "$install/share/applications" "$stage/share/"

    bundle_libraries
    # No debug information or symbol tables; each finds the libraries beside
    # it first.
    local file
    strip --strip-all -- "$stage/lib/zarkovia"
    for file in "$stage"/lib/*.so* "$stage"/lib/runtime/*.so*; do
        strip --strip-unneeded -- "$file"
    done
    for file in "$stage/lib/zarkovia" "$stage"/lib/*.so*; do
        # shellcheck disable=SC2016  # the loader's $ORIGIN
        patchelf --set-rpath '$ORIGIN' "$file"
    done
    python3 "$root/packaging/portable/drop_symbol_version.py" "$stage/lib/runtime/libstdc++.so.6" arc4random GLIBC_2.36

    bash "$root/packaging/portable/check_tree.sh" "$stage" >"$out/check.txt" || { cat "$out/check.txt"; exit 1; }
    cat "$out/check.txt"
    write_licences
    write_readme
}
step folder stage_folder
grep -E '^(glibc: the folder|libraries the folder)' "$out/check.txt" >&2

# Fixed times, owners and sorted names: the tarball changes only where the
# files in it do.
make_tarball()
{
    local stamp
    stamp=$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)
    mkdir -p "$root/dist"
    rm -f -- "$tarball"
    tar --sort=name --mtime="@$stamp" --owner=0 --group=0 --numeric-owner --mode='u+rwX,go+rX,go-w' \
        --format=gnu -C "$out/stage" -cf - "$name" | gzip -9n >"$tarball.part"
    mv -- "$tarball.part" "$tarball"
}
step tarball make_tarball
log "wrote $tarball ($(du -h "$tarball" | cut -f1); unpacked $(du -sh "$stage" | cut -f1))"

# --- the test ---------------------------------------------------------------

if ((run_test)); then
    step test-folder bash "$root/packaging/tests/portable_test.sh" "$tarball"
    native_helpers()
    {
        cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
        nice cmake --build "$native" -j"$(nproc)" --target e2e_helpers
    }
    step native-helpers native_helpers
    # A skipped scenario (not root) fails here: the test did not run.
    play_scenario()
    {
        cd "$native"
        ctest --output-on-failure -R '^e2e\.portable_plays_without_system_libraries$' | tee "$logs/ctest.txt"
        ! grep -q 'Skipped' "$logs/ctest.txt"
    }
    step test-play play_scenario
fi

log "times:"
cat "$times" >&2
