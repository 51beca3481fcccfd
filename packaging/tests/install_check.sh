#!/usr/bin/env bash
# Installs into a temporary prefix and checks the tree a desktop packager
# expects: launcher, game and asset tool, every data file as the generator made
# it and no Capture/, icons at every size, and the desktop entry, metainfo and
# man pages passing their validators.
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
if [[ -x "$prefix/bin/zarkovia-asset" ]]; then
    help=$("$prefix/bin/zarkovia-asset" --help)
    grep -q check-mod <<<"$help" || fail "the installed zarkovia-asset gives no help"
else
    fail "no executable bin/zarkovia-asset"
fi

# The data: exactly what the generator made (the pristine copy), whatever a
# modder did to the build's Resources/; no install rule reads from there.
diff -r "$build/pristine/Resources" "$prefix/share/zarkovia/Resources" ||
    fail "share/zarkovia/Resources differs from the pristine data (above)"
[[ ! -e "$prefix/share/zarkovia/Resources/Capture" ]] || fail "a Capture folder was installed"
if grep -rlF --include=cmake_install.cmake "\"$build/Resources" "$build"; then
    fail "the install scripts above take files from the build's Resources/, which modders may have changed"
fi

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

# The man pages: no warnings from the formatter (the way Debian's lintian
# checks them); the game's in section 6, naming this installation's data
# folder, the tool's in section 1.
# man_warnings PAGE: what the formatter complains of.
man_warnings()
{
    # shellcheck disable=SC2069  # keep the formatter's warnings, drop the page
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" 2>&1 >/dev/null
}
tool_page="$prefix/share/man/man1/zarkovia-asset.1"
if [[ -f "$tool_page" ]]; then
    warnings=$(man_warnings "$tool_page")
    [[ -z "$warnings" ]] || fail "the man page zarkovia-asset(1) has formatter warnings: $warnings"
else
    fail "no man page $tool_page"
fi
page="$prefix/share/man/man6/zarkovia.6"
if [[ -f "$page" ]]; then
    warnings=$(man_warnings "$page")
    [[ -z "$warnings" ]] || fail "the man page has formatter warnings: $warnings"
    text=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
    [[ "$text" == *"$prefix/share/zarkovia/Resources"* ]] || fail "the man page does not name $prefix/share/zarkovia/Resources"
    [[ "$text" == *playerData.vexamod* ]] || fail "the man page says nothing about the ship modifier file"
    [[ "$text" == *controls.txt* ]] || fail "the man page says nothing about the controls file"
else
    fail "no man page $page"
fi

if ((failures > 0)); then
    echo "$failures problems in the installed tree" >&2
    exit 1
fi
echo "installed tree, desktop entry, metainfo and man pages are fine"
