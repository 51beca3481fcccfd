#!/usr/bin/env bash
# The package on a clean Debian 12: in a chroot made by debootstrap (minbase:
# only the essential packages and apt), `apt-get install ./zarkovia_*.deb`
# without recommends must bring every library the programs load; then an
# ordinary user plays and captures (package_play.sh); then `apt-get purge`
# must leave no file of the package behind.
#
#   package_install_test.sh DEB BUILD-DIR
#
# Needs root, debootstrap and the Debian archive. BUILD-DIR is a build of this
# checkout (for the end-to-end close-request helper). ZARKOVIA_BASE_CHROOT=DIR
# copies an existing minbase chroot instead of making one.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
deb=$(realpath "$1")
build=$(realpath "$2")
[[ $EUID -eq 0 ]] || { echo "package_install_test.sh: run as root (chroot, mounts)" >&2; exit 1; }
[[ -x "$build/tests/e2e/zarkovia_send_close" ]] || { echo "no $build/tests/e2e/zarkovia_send_close: build first" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zarkovia-chroot.XXXXXX")
chroot="$work/bookworm"
mounts=()
cleanup()
{
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; --i)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
    rm -rf --one-file-system -- "$work"
}
trap cleanup EXIT
# bind SOURCE TARGET [ro]
bind()
{
    mkdir -p "$2"
    mount --bind "$1" "$2"
    mounts+=("$2")
    [[ "${3:-}" != ro ]] || mount -o remount,bind,ro "$2"
}
in_chroot() { chroot "$chroot" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 "$@"; }
step() { printf '\n== %s\n' "$*"; }

if [[ -n "${ZARKOVIA_BASE_CHROOT:-}" ]]; then
    step "copying the minbase chroot $ZARKOVIA_BASE_CHROOT"
    cp -a -- "$ZARKOVIA_BASE_CHROOT" "$chroot"
else
    step "debootstrap --variant=minbase bookworm"
    debootstrap --variant=minbase bookworm "$chroot" http://deb.debian.org/debian >"$work/debootstrap.log" 2>&1 ||
        { tail -n 20 "$work/debootstrap.log" >&2; exit 1; }
fi
mount -t proc proc "$chroot/proc" && mounts+=("$chroot/proc")
bind /dev "$chroot/dev"
bind /dev/pts "$chroot/dev/pts"
cp /etc/resolv.conf "$chroot/etc/resolv.conf"
cp -- "$deb" "$chroot/root/"
in_chroot apt-get update -qq

step "apt-get install --no-install-recommends ./$(basename "$deb")"
# shellcheck disable=SC2016  # dpkg-query's own format
package_count() { in_chroot dpkg-query -W -f='${Package}\n' | wc -l; }
before=$(package_count)
DEBIAN_FRONTEND=noninteractive in_chroot apt-get install -y -q --no-install-recommends "/root/$(basename "$deb")" |
    sed -n '/NEW packages/,/newly installed/p'
echo "packages: $before before, $(package_count) after"
missing=$(in_chroot sh -c 'ldd /usr/lib/games/zarkovia/zarkovia /usr/bin/zarkovia-asset | grep "not found"' || true)
[[ -z "$missing" ]] || { echo "FAIL: libraries missing after the install: $missing" >&2; exit 1; }
echo "ldd: every library of both programs found"
in_chroot /usr/games/zarkovia --version
in_chroot dpkg -L zarkovia >"$work/files"
echo "dpkg -L zarkovia: $(wc -l <"$work/files") paths"

step "an ordinary user plays and captures"
# The end-to-end tools come after the dependency check, so it saw a bare system.
DEBIAN_FRONTEND=noninteractive in_chroot apt-get install -y -qq --no-install-recommends \
    xvfb xauth xdotool x11-utils imagemagick passwd >/dev/null
bind "$root" "$chroot/src" ro
bind "$build" "$chroot/build" ro
mkdir -p "$chroot/artefacts"
in_chroot env ZARKOVIA_SEND_CLOSE=/build/tests/e2e/zarkovia_send_close ZARKOVIA_ARTEFACTS=/artefacts \
    bash /src/packaging/tests/package_play.sh
mkdir -p "$root/dist"
cp -- "$chroot/artefacts/package_play/Capture0.jpg" "$root/dist/package-play-capture.jpg" 2>/dev/null || true

step "apt-get purge zarkovia"
DEBIAN_FRONTEND=noninteractive in_chroot apt-get purge -y -q zarkovia | grep -E '^(Removing|Purging)' || true
left=$(while IFS= read -r path; do
    [[ "$path" != /. ]] || continue
    [[ -e "$chroot$path" || -L "$chroot$path" ]] || continue
    # Shared folders (/usr/share/icons/hicolor, ...) stay for other packages.
    [[ -d "$chroot$path" && ! -L "$chroot$path" ]] && in_chroot dpkg -S "$path" >/dev/null 2>&1 && continue
    echo "$path"
done <"$work/files")
named=$(cd "$chroot" && find usr etc var opt -path var/cache/apt -prune -o -iname '*zarkovia*' -print 2>/dev/null)
echo "after the purge: $(printf '%s' "$left" | grep -c . || true) of the package's paths left;" \
    "files named like zarkovia under /usr /etc /var /opt: ${named:-none}"
if [[ -n "$left" || -n "$named" ]]; then
    echo "FAIL: the purge left ${left}${named}" >&2
    exit 1
fi
echo "package install test: 3 passed, 0 failed"
