#!/usr/bin/env bash
# The Debian package: builds it (scripts/package.sh, which also runs lintian
# and fails on its errors), then checks what is in it and what it depends on:
# the layout of the archive's games, the fonts as links into the font
# packages, the data exactly as the package's own build generated them, and a
# Depends line that names the package of every library the programs load.
#
#   package_check.sh [DEB]     (without DEB it builds dist/zarkovia_*.deb first)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

if [[ $# -ge 1 ]]; then
    deb=$1
else
    bash "$root/scripts/package.sh"
    deb=$(ls "$root"/dist/zarkovia_*.deb)
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zarkovia-package.XXXXXX")
trap 'rm -rf -- "$scratch"' EXIT

failures=0
passes=0
check() # WHAT COMMAND...: one named check
{
    local what=$1
    shift
    if "$@"; then
        passes=$((passes + 1))
    else
        printf 'FAIL: %s\n' "$what" >&2
        failures=$((failures + 1))
    fi
}

field() { dpkg-deb -f "$deb" "$1"; }
tree="$scratch/tree"
dpkg-deb -x "$deb" "$tree"
dpkg-deb -c "$deb" | awk '{ print substr($0, index($0, "./")) }' | sed 's/ -> .*//' >"$scratch/contents"
has() { grep -qxF -- "./${1#/}" "$scratch/contents"; }

# --- the control fields -------------------------------------------------------
project_version=$(sed -n 's/^project(zarkovia VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
check "the package is zarkovia" [ "$(field Package)" = zarkovia ]
check "its version $(field Version) is the game's, $project_version" [ "$(field Version)" = "$project_version" ]
check "it is built for $(dpkg --print-architecture)" [ "$(field Architecture)" = "$(dpkg --print-architecture)" ]
check "it sits in the games section" [ "$(field Section)" = games ]

depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
depends_on() { grep -qxF -- "$1" <<<"$depends"; }
for font in fonts-oldstandard fonts-comfortaa; do
    check "it depends on $font" depends_on "$font"
done
# Every library either program loads comes from a package the Depends line
# names (directly, or through the name the library's package provides).
provided_by() # PACKAGE: itself and what it provides
{
    echo "$1"
    dpkg-query -W -f='${Provides}\n' "$1" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -v '^$' || true
}
ldconfig -p >"$scratch/libraries"
for program in usr/lib/games/zarkovia/zarkovia usr/bin/zarkovia-asset; do
    while read -r library; do
        file=$(awk -v lib="$library" '$1 == lib && /x86-64/ { print $NF }' "$scratch/libraries" | sed -n 1p)
        [[ -n "$file" ]] || { check "$library (needed by /$program) is on this machine" false; continue; }
        # dpkg knows a library by the path its package ships, which a merged
        # /usr may reach through /lib, and the file through its soname link.
        resolved=$(readlink -f "$file")
        owner=""
        for path in "$resolved" "${resolved#/usr}" "$file" "/usr$file"; do
            owner=$(dpkg -S "$path" 2>/dev/null | sed -n '1s/:.*//p' || true)
            [[ -z "$owner" ]] || break
        done
        named=false
        if [[ -n "$owner" ]]; then
            while read -r name; do depends_on "$name" && named=true; done < <(provided_by "$owner")
        fi
        check "/$program needs $library from ${owner:-no package}, and Depends names it" $named
    done < <(readelf -d "$tree/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
done

# --- the files ----------------------------------------------------------------
for file in /usr/games/zarkovia /usr/lib/games/zarkovia/zarkovia /usr/bin/zarkovia-asset; do
    check "$file is an executable in the package" test -x "$tree$file"
done
check "the launcher is a POSIX sh script" grep -qx '#!/bin/sh' <(head -n 1 "$tree/usr/games/zarkovia")
# The launcher finds the game and the data from where it lies.
check "the launcher leads to /usr/lib/games/zarkovia/zarkovia" grep -qx "bin_to_game='../lib/games/zarkovia/zarkovia'" "$tree/usr/games/zarkovia"
check "the launcher leads to /usr/share/games/zarkovia/Resources" grep -qx "bin_to_data='../share/games/zarkovia/Resources'" "$tree/usr/games/zarkovia"
# SFML's key-symbol lookups reach the game's own XLookupKeysym first, which
# notes where each key sits: without it, keys are taken by their US names.
check "the game exports XLookupKeysym to SFML" \
    grep -qx XLookupKeysym <(nm -D --defined-only --format=just-symbols "$tree/usr/lib/games/zarkovia/zarkovia")

data=usr/share/games/zarkovia/Resources
generated="$root/build-package/zarkovia-$project_version/obj-$(dpkg-architecture -q DEB_HOST_GNU_TYPE)/pristine/Resources"
if [[ -d "$generated" ]]; then
    check "the data are the files the package's build generated" \
        diff -r --exclude=fonts "$generated" "$tree/$data"
fi
for file in "res/Game Background.dat" "res/Main Menu Background.png" res/Ship.dat res/Bullet.dat "res/Play Button.dat" \
    "res/Pause Button.dat" "res/Home Button.dat" "sound/Bullet Sound.wav" "sound/Rock Break.wav" sound/marovine.ogg \
    Shader/Light.vert Shader/Light.frag Data/playerData.vexamod Data/controls.txt; do
    check "$data/$file is in the package" test -f "$tree/$data/$file"
done
check "no Capture folder is in the package" test ! -e "$tree/$data/Capture"

# The fonts are the font packages' own files, reached through relative links.
font_link() # NAME PACKAGE
{
    local link="$tree/$data/fonts/$1" target resolved
    [[ -L "$link" ]] || { echo "$data/fonts/$1 is not a link" >&2; return 1; }
    target=$(readlink -- "$link")
    [[ "$target" != /* ]] || { echo "$data/fonts/$1 -> $target is not relative" >&2; return 1; }
    resolved=$(realpath -m -- "/$data/fonts/$target")
    local files
    files=$(dpkg-query -L "$2")
    grep -qxF -- "$resolved" <<<"$files" || { echo "$resolved is not a file of $2" >&2; return 1; }
}
check "fonts/ALGER.ttf leads to a file of fonts-oldstandard" font_link ALGER.ttf fonts-oldstandard
check "fonts/PartyConfettiRegular.ttf leads to a file of fonts-comfortaa" font_link PartyConfettiRegular.ttf fonts-comfortaa
check "no font file or licence copy is in the package" test -z "$(find "$tree" -type f \( -name '*.ttf' -o -name '*.LICENSE' \))"

id=org.zarkovia.Zarkovia
check "the desktop entry is in the package" has "/usr/share/applications/$id.desktop"
check "the AppStream metainfo is in the package" has "/usr/share/metainfo/$id.metainfo.xml"
check "the metainfo names the licences" grep -qF '<project_license>MIT AND OFL-1.1</project_license>' "$tree/usr/share/metainfo/$id.metainfo.xml"
check "the metainfo has an OARS content rating" grep -qF '<content_rating type="oars-1.1"' "$tree/usr/share/metainfo/$id.metainfo.xml"
for size in 32 48 64 128 256; do
    check "the ${size}x$size icon is in the package" has "/usr/share/icons/hicolor/${size}x$size/apps/$id.png"
done
check "zarkovia(6) is in the package" has /usr/share/man/man6/zarkovia.6.gz
check "zarkovia-asset(1) is in the package" has /usr/share/man/man1/zarkovia-asset.1.gz
check "zarkovia(6) names the installed data folder" \
    grep -qF '/usr/share/games/zarkovia/Resources' <(zcat "$tree/usr/share/man/man6/zarkovia.6.gz" | sed 's/\\-/-/g')
check "the copyright file is machine-readable" \
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$tree/usr/share/doc/zarkovia/copyright"

# Nothing outside the places of a game of the archive.
outside=$(grep -vE '^\./$|^\./usr/$|^\./usr/(games|bin|lib/games/zarkovia|share/games/zarkovia|share/applications|share/metainfo|share/icons/hicolor|share/man/man[16]|share/doc/zarkovia)/' \
    "$scratch/contents" | grep -vxE '\./usr/(lib|lib/games|share|share/games|share/icons|share/man|share/doc)/' || true)
check "nothing outside the usual places: ${outside:-none}" test -z "$outside"

echo "package checks: $passes passed, $failures failed"
((failures == 0))
