#!/usr/bin/env bash
# Installs into a temporary prefix and checks the tree a desktop packager
# expects: launcher and game, every data file but no Capture/, icons at every
# size, and the desktop entry, metainfo and man page passing their validators.
#
#   install_check.sh BUILD-DIR APP-ID "ICON-SIZES"
set -euo pipefail

build=$1
id=$2
read -r -a sizes <<<"$3"
prefix=$(mktemp -d "${TMPDIR:-/tmp}/zarkovia-install.XXXXXX")
trap 'rm -rf -- "$prefix"' EXIT

failures=0
fail() { printf 'FAIL: %s\n' "$*" >&2; failures=$((failures + 1)); }

# need TOOL PACKAGE: the validators come from Debian packages of their own.
need()
{
    command -v "$1" >/dev/null ||
        { echo "FAIL: $1 is missing: install the Debian package $2 (scripts/setup.sh)" >&2; exit 1; }
}
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need identify imagemagick
need man man-db

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; rm -f "$prefix.log"; exit 1; }
rm -f "$prefix.log"

# The programs.
[[ -x "$prefix/bin/zarkovia" ]] || fail "no executable launcher bin/zarkovia"
head -n 1 "$prefix/bin/zarkovia" | grep -qx '#!/bin/sh' || fail "the launcher is not a POSIX sh script"
sh -n "$prefix/bin/zarkovia" || fail "the launcher does not parse"
[[ -x "$prefix/libexec/zarkovia/zarkovia" ]] || fail "no game executable libexec/zarkovia/zarkovia"

# The data: exactly the build's Resources/, without the build's captures.
diff <(cd "$build/Resources" && find . -path ./Capture -prune -o -type f -print | sort) \
    <(cd "$prefix/share/zarkovia/Resources" && find . -type f | sort) ||
    fail "share/zarkovia/Resources differs from the build's Resources/ (above)"
[[ ! -e "$prefix/share/zarkovia/Resources/Capture" ]] || fail "a Capture folder was installed"

# Icons: one PNG per size, of that size, named after the application.
for size in "${sizes[@]}"; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    if [[ ! -f "$icon" ]]; then
        fail "no icon $icon"
    else
        got=$(identify -format '%m %w %h %[channels]' "$icon")
        [[ "$got" == "PNG $size $size srgba" ]] || fail "icon $size: $got, not a $size x $size PNG with alpha"
    fi
done

# The desktop entry and the metainfo, named after the same id.
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
if [[ -f "$desktop" ]]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
    grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
    grep -qx 'Exec=zarkovia' "$desktop" || fail "the desktop entry does not start the launcher"
    grep -qx 'Categories=Game;ArcadeGame;' "$desktop" || fail "the desktop entry is not in Game;ArcadeGame;"
    # The window's WM_CLASS class is its title: docks match it to the entry.
    grep -qx 'StartupWMClass=ZARKOVIA' "$desktop" || fail "the desktop entry does not claim the ZARKOVIA window"
else
    fail "no desktop entry $desktop"
fi
if [[ -f "$metainfo" ]]; then
    appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate rejects $id.metainfo.xml"
    # The tree check also ties the metainfo to its desktop entry.
    appstreamcli validate-tree --no-net --strict "$prefix" || fail "appstreamcli validate-tree rejects the tree"
    grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
else
    fail "no metainfo $metainfo"
fi

# The man page: section 6, no warnings from the formatter (the way Debian's
# lintian checks them), and naming this installation's data folder.
page="$prefix/share/man/man6/zarkovia.6"
if [[ -f "$page" ]]; then
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [[ -z "$warnings" ]] || fail "the man page has formatter warnings: $warnings"
    text=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
    [[ "$text" == *"$prefix/share/zarkovia/Resources"* ]] || fail "the man page does not name $prefix/share/zarkovia/Resources"
    [[ "$text" == *playerData.vexamod* ]] || fail "the man page says nothing about the ship modifier file"
else
    fail "no man page $page"
fi

if ((failures > 0)); then
    echo "$failures problems in the installed tree" >&2
    exit 1
fi
echo "installed tree, desktop entry, metainfo and man page are fine"
