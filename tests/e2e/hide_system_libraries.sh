#!/usr/bin/env bash
# Runs a command where the system's own copies of some libraries are gone:
# in the mount namespace this runs in (unshare --mount, as root), the
# system's library folder is replaced by a folder of links to everything in
# it except those libraries. Other namespaces, and so the rest of the
# machine, see no change.
#
#   hide_system_libraries.sh WORK-FOLDER NAME-PATTERN... -- COMMAND [ARG...]
#
# A NAME-PATTERN is a file name pattern of find's -name ("libsfml-*"). The
# WORK-FOLDER gets the folder of links and a second view of the real one.
set -euo pipefail
system=/usr/lib/x86_64-linux-gnu
work=$1
shift
hidden=()
while (($# > 0)) && [[ "$1" != -- ]]; do
    hidden+=(! -name "$1")
    shift
done
[[ "${1:-}" == -- && $# -ge 2 ]] || { echo "usage: hide_system_libraries.sh WORK-FOLDER NAME-PATTERN... -- COMMAND [ARG...]" >&2; exit 2; }
shift

# The links lead to the real folder through a second mount of it: once the
# folder of links covers the system's, links into the system's own path
# would lead back to themselves.
real="$work/real libraries"
links="$work/visible libraries"
rm -rf -- "$links"
mkdir -p -- "$real" "$links"
mount --bind "$system" "$real"
find "$real" -mindepth 1 -maxdepth 1 "${hidden[@]}" -print0 | xargs -0 ln -s -t "$links" --
mount --bind "$links" "$system"
exec "$@"
