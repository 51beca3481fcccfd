# shellcheck shell=sh disable=SC2154  # self, bindir and game are the launcher's
# --- the portable build -------------------------------------------------------
# This launcher lies at the top of the unpacked folder: the game and the
# libraries it brings are in lib/, the C++ runtime it was built with in
# lib/runtime/, the desktop entry and the icons under share/.

# The dynamic loader reads the libraries' folder ($ORIGIN) as a list split at
# colons.
case $bindir in
    *:*) say "the game cannot start from a folder whose path has a colon; move it: $bindir"; exit 1 ;;
esac

app_id=org.zarkovia.Zarkovia
# Marks a desktop entry this command wrote, so that it never replaces or
# removes another installation's entry of the same name.
entry_mark=X-Zarkovia-Portable=true

# desktop_string TEXT: TEXT as a string value of a desktop entry
desktop_string() { printf '%s' "$1" | sed -e 's/\\/\\\\/g'; }

# desktop_exec_argument TEXT: TEXT as one argument of a desktop entry's Exec
# key: in double quotes with " ` $ and \ escaped, then as a string value.
desktop_exec_argument() { desktop_string "\"$(printf '%s' "$1" | sed -e 's/[\\"`$]/\\&/g')\""; }

install_desktop_entry()
{
    share=$(data_home "the desktop entry") || exit 1
    launcher=$bindir/${self##*/}
    # A desktop entry holds no control character, and GLib's launcher (GNOME
    # and others) takes the % of a field code for part of the program's name.
    case $launcher in
        *[[:cntrl:]]* | *%*)
            say "a desktop entry cannot start a folder whose path has a control character (a line break, a tab) or a %; move it: $launcher"
            exit 1
            ;;
    esac
    entry=$share/applications/$app_id.desktop
    if [ -e "$entry" ] && ! grep -qxF -- "$entry_mark" "$entry"; then
        say "$entry is another installation's desktop entry; remove it first"
        exit 1
    fi
    for icon in "$bindir"/share/icons/hicolor/*/apps/"$app_id".png; do
        size=$(basename -- "$(dirname -- "$(dirname -- "$icon")")")
        mkdir -p -- "$share/icons/hicolor/$size/apps"
        cp -- "$icon" "$share/icons/hicolor/$size/apps/$app_id.png"
    done
    # The installed game's entry, starting this launcher by its full path;
    # TryExec hides it from the menu once this folder is gone.
    mkdir -p -- "$share/applications"
    EXEC_LINE="Exec=$(desktop_exec_argument "$launcher")" \
        TRY_EXEC_LINE="TryExec=$(desktop_string "$launcher")" ENTRY_MARK=$entry_mark \
        awk '/^Exec=/ { print ENVIRON["EXEC_LINE"]; print ENVIRON["TRY_EXEC_LINE"]; print ENVIRON["ENTRY_MARK"]; next }
             { print }' "$bindir/share/applications/$app_id.desktop" >"$entry.new"
    mv -f -- "$entry.new" "$entry"
    echo "ZARKOVIA is in your desktop's menu now: $entry starts $launcher."
    echo "If you move this folder, run \"./zarkovia install-desktop-entry\" again; \"./zarkovia remove-desktop-entry\" takes the entry out."
}

remove_desktop_entry()
{
    share=$(data_home "the desktop entry") || exit 1
    entry=$share/applications/$app_id.desktop
    if [ ! -e "$entry" ]; then
        echo "There is no desktop entry of ZARKOVIA in $share/applications: nothing to remove."
        return 0
    fi
    grep -qxF -- "$entry_mark" "$entry" ||
        { say "$entry is another installation's desktop entry; it stays"; exit 1; }
    rm -f -- "$entry"
    for icon in "$bindir"/share/icons/hicolor/*/apps/"$app_id".png; do
        size=$(basename -- "$(dirname -- "$(dirname -- "$icon")")")
        rm -f -- "$share/icons/hicolor/$size/apps/$app_id.png"
    done
    echo "ZARKOVIA is out of your desktop's menu: removed $entry and its icons."
}

case "${1:-}" in
    install-desktop-entry | remove-desktop-entry)
        [ $# -eq 1 ] || { say "$1 takes no arguments"; exit 2; }
        if [ "$1" = install-desktop-entry ]; then install_desktop_entry; else remove_desktop_entry; fi
        exit 0
        ;;
esac

# The C++ runtime: the system's own, which the system's graphics driver is
# built for (a driver loaded with an older runtime than its own fails), unless
# it is older than the one the game and its libraries were built with. The
# dynamic loader tells: it refuses to start the game (asked only for its
# version) when a runtime version the game needs is missing. Then the game
# takes the runtime it brings.
if ! "$game" --version >/dev/null 2>&1; then
    LD_LIBRARY_PATH=$(dirname -- "$game")/runtime${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
    export LD_LIBRARY_PATH
fi
