#!/usr/bin/env bash
# Builds ZARKOVIA for 64-bit Windows, here on Debian 12, and writes
# dist/zarkovia-<version>-windows-x64.zip.
#
#   bash scripts/windows.sh          build the zip
#   bash scripts/windows.sh --test   build it, then play it under Wine (the
#                                    end-to-end scenarios windows_*_under_wine)
#
# Exit status: 0 done; 1 a build step or the test failed; 75 a source the
# archive would not give out (nothing built then).
#
# Every binary in the zip is built here with Debian's MinGW-w64 cross
# compiler: the libraries from Debian's source packages, the game from this
# tree. The pictures and sounds are the ones the Linux build's generator
# makes, byte for byte; the generator is not built for Windows.
#
# Sources: libsfml, freetype, libogg, libvorbis, flac and libjpeg-turbo come
# from Debian 12 with `apt-get source`. Debian 12's openal-soft source cannot be fetched from
# the archive any more (its tarballs are gone), so OpenAL Soft is Debian 13's
# upstream tarball, checked against the SHA256 in the archive's signed source
# index. apt reads its own private lists under build-windows/apt/, made from
# this machine's Debian entry; the machine's apt sources stay as they are.
#
# Everything lands in build-windows/ (BUILD_WINDOWS_DIR): the downloaded
# sources in sources/ (kept: a second run reuses them), the Windows libraries
# in prefix/, the game in game/, the unpacked zip in stage/. The native build
# that makes Resources/ is build/ (BUILD_DIR), as for scripts/test.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${BUILD_WINDOWS_DIR:-$root/build-windows}"
native="${BUILD_DIR:-$root/build}"
toolchain="$root/packaging/windows/mingw-w64.cmake"

run_test=0
case "${1:-}" in
    "") ;;
    --test) run_test=1 ;;
    -h | --help)
        sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        echo "windows.sh: unknown option '$1' (use --test or nothing)" >&2
        exit 2
        ;;
esac

sources="$out/sources"
prefix="$out/prefix"
builds="$out/libs"
apt_dir="$out/apt"
times="$out/times.txt"
mkdir -p "$sources" "$prefix" "$builds" "$apt_dir"
: >"$times"

log() { printf '[windows] %s\n' "$*" >&2; }
# A step that fails ends the script with 1, except that sources the archive
# will not give out end it with 75 (EX_TEMPFAIL): nothing of ours is wrong then.
failure_status=1
die() { printf 'windows.sh: %s\n' "$*" >&2; exit "$failure_status"; }

# Each step's output goes to build-windows/logs/, and its time to times.txt
# (scripts/build_steps.sh).
logs="$out/logs"
mkdir -p "$logs"
# shellcheck source=SCRIPTDIR/build_steps.sh
source "$root/scripts/build_steps.sh"

# --- packages ---------------------------------------------------------------

step packages bash "$root/scripts/setup.sh" \
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev \
    wine64 zip unzip dpkg-dev xz-utils ca-certificates nasm

# --- sources ----------------------------------------------------------------

# Private apt lists: one for Debian 12's source packages, one for Debian 13's
# source index alone (scripts/debian_archive.sh).
# shellcheck source=SCRIPTDIR/debian_archive.sh
source "$root/scripts/debian_archive.sh"

# fetch_debian_source PACKAGE: `apt-get source` into sources/PACKAGE/, once.
fetch_debian_source()
{
    local package="$1" dir="$sources/$1"
    [[ -f "$dir/.fetched" ]] && return 0
    rm -rf -- "$dir"
    mkdir -p "$dir"
    local -a options
    mapfile -t options < <(apt_options bookworm)
    (cd "$dir" && apt-get "${options[@]}" source "$package")
    touch "$dir/.fetched"
}

fetch_sources()
{
    local package missing=0
    for package in libsfml freetype libogg libvorbis flac libjpeg-turbo openal-soft; do
        [[ -f "$sources/$package/.fetched" ]] || missing=1
    done
    if ((missing == 0)); then
        echo "all sources already in $sources"
        return 0
    fi
    prepare_apt bookworm
    prepare_apt trixie trixie
    for package in libsfml freetype libogg libvorbis flac libjpeg-turbo; do
        fetch_debian_source "$package"
    done
    fetch_openal
}
failure_status=75
step sources fetch_sources
failure_status=1

# source_dir PACKAGE -> the unpacked source folder (the only folder in sources/PACKAGE/)
source_dir()
{
    local -a dirs=("$sources/$1"/*/)
    [[ ${#dirs[@]} -eq 1 && -d "${dirs[0]}" ]] || die "expected one unpacked source folder in $sources/$1"
    echo "${dirs[0]%/}"
}

# source_version PACKAGE -> "Version" of its .dsc
source_version()
{
    awk '/^Version:/ { print $2; exit }' "$sources/$1"/*.dsc
}

# --- the Windows libraries --------------------------------------------------

# cross_build NAME SOURCE [CMAKE OPTION...]: configure, build and install into prefix/.
cross_build()
{
    local name="$1" source="$2"
    shift 2
    # pkg-config sees the Windows libraries alone: the machine's own .pc
    # files (PipeWire's, say, when its -dev package is installed) would
    # have a library build a Linux backend into the Windows one.
    PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig" PKG_CONFIG_PATH="" \
    cmake -S "$source" -B "$builds/$name" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" \
        "$@"
    nice cmake --build "$builds/$name" -j"$(nproc)"
    cmake --install "$builds/$name"
}

# FreeType: the TrueType fonts need none of its optional helpers.
step freetype cross_build freetype "$(source_dir freetype)" -DBUILD_SHARED_LIBS=OFF \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
step libogg cross_build libogg "$(source_dir libogg)" -DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF
step libvorbis cross_build libvorbis "$(source_dir libvorbis)" -DBUILD_SHARED_LIBS=OFF
# FLAC's stack protector needs MinGW's libssp DLL; the C library alone is enough.
step flac cross_build flac "$(source_dir flac)" -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF \
    -DINSTALL_MANPAGES=OFF -DWITH_STACK_PROTECTOR=OFF -DWITH_OGG=ON
# libjpeg-turbo encodes the screen captures: the library alone, with its
# SIMD code (assembled by nasm), linked into the game.
step libjpeg-turbo cross_build libjpeg-turbo "$(source_dir libjpeg-turbo)" -DENABLE_SHARED=OFF \
    -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DREQUIRE_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm
# OpenAL Soft stays a DLL of its own, OpenAL32.dll, as its LGPL asks: a player
# can put another build in its place.
# Only Windows' own sound backends (and the wave writer): where the Linux
# sound servers' headers are installed (scripts/portable.sh installs them),
# pkg-config would hand their Linux headers to the cross build.
openal_options=("${openal_library_options[@]}" -DALSOFT_BACKEND_PIPEWIRE=OFF -DALSOFT_BACKEND_PULSEAUDIO=OFF
    -DALSOFT_BACKEND_JACK=OFF -DALSOFT_BACKEND_PORTAUDIO=OFF)
step openal-soft cross_build openal-soft "$(source_dir openal-soft)" "${openal_options[@]}"
# SFML, linked statically into the game, against the libraries above (the
# +dfsg tarball has no prebuilt ones).
build_sfml()
{
    cross_build sfml "$(source_dir libsfml)" -DBUILD_SHARED_LIBS=OFF -DSFML_USE_SYSTEM_DEPS=ON \
        -DSFML_BUILD_NETWORK=OFF -DSFML_BUILD_EXAMPLES=OFF -DSFML_BUILD_DOC=OFF -DSFML_INSTALL_PKGCONFIG_FILES=OFF
    # The installed configuration names two Windows libraries as on Windows,
    # where case does not matter: MinGW's OpenGL library is libopengl32.a,
    # and OpenAL Soft's import library libOpenAL32.dll.a.
    local config="$prefix/lib/cmake/SFML/SFMLConfigDependencies.cmake"
    sed -i -e 's/INTERFACE_LINK_LIBRARIES "OpenGL32"/INTERFACE_LINK_LIBRARIES "opengl32"/' \
        -e 's/SEARCH_NAMES "OpenAL" "openal" "openal32"/SEARCH_NAMES "OpenAL32" "OpenAL" "openal" "openal32"/' "$config"
    if ! grep -q '"opengl32"' "$config" || ! grep -q '"OpenAL32"' "$config"; then
        die "$config: SFML's names of OpenGL and OpenAL are not where they were expected"
    fi
}
step sfml build_sfml

# spdlog and fmt: Debian's headers, used header-only; only their own folders
# go on the cross compiler's path, never /usr/include with glibc's headers.
install_spdlog()
{
    rm -rf -- "$prefix/include/spdlog" "$prefix/include/fmt"
    cp -a /usr/include/spdlog /usr/include/fmt "$prefix/include/"
    mkdir -p "$prefix/lib/cmake/spdlog"
    cp -- "$root/packaging/windows/spdlogConfig.cmake" "$prefix/lib/cmake/spdlog/"
}
step spdlog-headers install_spdlog

# --- the native build: the generated Resources/ (and, for --test, the Linux game)

native_targets=(resources)
((run_test)) && native_targets+=(zarkovia e2e_helpers)
native_build()
{
    cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
    nice cmake --build "$native" -j"$(nproc)" --target "${native_targets[@]}"
}
step native-resources native_build
resources="$native/pristine/Resources"
[[ -f "$resources/res/Ship.dat" ]] || die "the native build made no $resources"

# --- the game ---------------------------------------------------------------

game_build()
{
    cmake -S "$root" -B "$out/game" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DSFML_STATIC_LIBRARIES=TRUE \
        -DZARKOVIA_RESOURCES_FROM="$resources"
    nice cmake --build "$out/game" -j"$(nproc)"
}
step game game_build

# --- the zip ----------------------------------------------------------------

version=$(sed -n 's/^project(zarkovia VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[[ -n "$version" ]] || die "no version in $root/CMakeLists.txt"
name="zarkovia-$version-windows-x64"
stage="$out/stage/$name"
zip="$root/dist/$name.zip"

# licence FILE NAME: one licence text in licences/
licence() { cp -- "$1" "$stage/licences/$2"; }

# The bundled stb_image's licence is the end of its header.
stb_licence()
{
    sed -n '/^This software is available under 2 licenses/,$p' "$1" | grep -v '^\*/' >"$stage/licences/stb_image.txt"
}

stage_zip()
{
    rm -rf -- "$out/stage"
    mkdir -p "$stage/licences" "$stage/source"
    local strip=x86_64-w64-mingw32-strip
    "$strip" -o "$stage/zarkovia.exe" "$out/game/zarkovia.exe"
    "$strip" -o "$stage/OpenAL32.dll" "$prefix/bin/OpenAL32.dll"
    cp -a -- "$resources" "$stage/Resources"
    mkdir -p "$stage/Resources/Capture"

    local openal sfml freetype ogg vorbis flac jpeg
    openal=$(source_dir openal-soft)
    sfml=$(source_dir libsfml)
    freetype=$(source_dir freetype)
    ogg=$(source_dir libogg)
    vorbis=$(source_dir libvorbis)
    flac=$(source_dir flac)
    jpeg=$(source_dir libjpeg-turbo)

    # The LGPL asks for OpenAL Soft's source beside its DLL: the very tarball
    # it was built from.
    cp -- "$sources/openal-soft/openal-soft_${openal_version}.orig.tar.gz" "$stage/source/"

    licence "$root/LICENSE" ZARKOVIA.txt
    licence "$resources/fonts/ALGER.LICENSE" font-OldStandard-OFL.txt
    licence "$resources/fonts/PartyConfettiRegular.LICENSE" font-Comfortaa-OFL.txt
    licence "$sfml/license.md" SFML-zlib.txt
    stb_licence "$sfml/extlibs/headers/stb_image/stb_image.h"
    openal_licences "$openal" "$stage/licences"
    licence "$freetype/docs/FTL.TXT" FreeType-FTL.txt
    licence "$ogg/COPYING" libogg-BSD.txt
    licence "$vorbis/COPYING" libvorbis-BSD.txt
    licence "$flac/COPYING.Xiph" FLAC-BSD.txt
    licence "$jpeg/LICENSE.md" libjpeg-turbo-BSD-IJG-zlib.txt
    licence "$jpeg/README.ijg" libjpeg-turbo-IJG-README.txt
    licence /usr/share/doc/libspdlog-dev/copyright spdlog-MIT.txt
    licence /usr/share/doc/libfmt-dev/copyright fmt-MIT.txt
    licence /usr/share/doc/gcc-mingw-w64-base/copyright GCC-runtime-libgcc-libstdc++.txt
    licence /usr/share/common-licenses/GPL-3 GPL-3.txt
    licence /usr/share/doc/mingw-w64-x86-64-dev/copyright MinGW-w64-runtime-winpthreads.txt

    {
        echo "What this folder was built from"
        echo
        echo "zarkovia.exe: ZARKOVIA $version, cross-compiled with Debian 12's MinGW-w64 GCC $(x86_64-w64-mingw32-gcc-posix -dumpversion) (POSIX threads);"
        echo "  libgcc, libstdc++ and winpthreads (MinGW-w64 $(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)) are linked in."
        echo "  Linked in statically, each built from its Debian 12 source package:"
        echo "    SFML     libsfml $(source_version libsfml)"
        echo "    FreeType freetype $(source_version freetype)"
        echo "    Ogg      libogg $(source_version libogg)"
        echo "    Vorbis   libvorbis $(source_version libvorbis)"
        echo "    FLAC     flac $(source_version flac)"
        echo "    JPEG     libjpeg-turbo $(source_version libjpeg-turbo) (the library alone, with its SIMD code)"
        echo "  spdlog $(dpkg-query -W -f='${Version}' libspdlog-dev) and fmt $(dpkg-query -W -f='${Version}' libfmt-dev): Debian 12's headers, header-only."
        echo
        echo "OpenAL32.dll: $(cat "$sources/openal-soft/VERSION")."
        echo "  Debian's packaging patches are not applied. Its source is source/openal-soft_${openal_version}.orig.tar.gz;"
        echo "  it was built with CMake and the MinGW-w64 toolchain, options: ${openal_options[*]}"
        echo
        echo "Resources/: made by ZARKOVIA's own generator; the fonts are Debian's fonts-oldstandard"
        echo "  (Old Standard Bold as fonts/ALGER.ttf) and fonts-comfortaa (Comfortaa Bold as"
        echo "  fonts/PartyConfettiRegular.ttf)."
    } >"$stage/licences/SOURCES.txt"

    # Notepad wants CR LF.
    sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$root/packaging/windows/README.txt.in" >"$stage/README.txt"

    # Fixed times, sorted names and no extra fields: the zip changes only
    # where the files in it do.
    local stamp
    stamp=$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)
    find "$out/stage" -exec touch -h -d "@$stamp" {} +
    mkdir -p "$root/dist"
    rm -f -- "$zip"
    (cd "$out/stage" && find "$name" | LC_ALL=C sort | zip -X -9 -q "$zip" -@)
}
step zip stage_zip
log "wrote $zip ($(du -h "$zip" | cut -f1))"

# --- the test ---------------------------------------------------------------

if ((run_test)); then
    run_scenario()
    {
        cd "$native"
        ctest --output-on-failure -R '^e2e\.windows_.*_under_wine$' 
    }
    step test-under-wine run_scenario
fi

log "times:"
cat "$times" >&2
