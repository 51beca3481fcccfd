#!/usr/bin/env bash
# Builds the Debian package dist/zarkovia_<version>_<arch>.deb with Debian's
# own tools (debian/, debhelper, dpkg-buildpackage) and runs lintian on it.
# The package is built from the files git knows, in a folder of its own, so
# neither a build/ folder nor a modder's changes get in. Lintian's report is
# kept in dist/lintian.txt; any error from it fails the script.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dist="$root/dist"
work="$root/build-package"

bash "$root/scripts/setup.sh" debhelper dpkg-dev fakeroot lintian git

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
architecture=$(dpkg-architecture -q DEB_HOST_ARCH)
source="$work/zarkovia-$version"

rm -rf -- "$work"
mkdir -p "$source" "$dist"
(cd "$root" && git ls-files -z --cached) |
    (cd "$root" && tar --null --no-recursion --ignore-failed-read -T - -cf -) |
    tar -xf - -C "$source"

echo "Building zarkovia $version for $architecture (log: $work/build.log)"
# No dbgsym package, and the tests are run by scripts/test.sh, not here.
if ! (cd "$source" &&
    DEB_BUILD_OPTIONS="parallel=$(nproc) noddebs nocheck" nice dpkg-buildpackage -b -us -uc) >"$work/build.log" 2>&1
then
    tail -n 40 "$work/build.log" >&2
    echo "package.sh: dpkg-buildpackage failed; the whole log is $work/build.log" >&2
    exit 1
fi

deb="zarkovia_${version}_${architecture}.deb"
cp -- "$work/$deb" "$dist/$deb"
echo "Built $dist/$deb"

# Lintian exits non-zero on errors; warnings are listed and left to the reader.
status=0
lintian --display-info "$dist/$deb" >"$dist/lintian.txt" 2>&1 || status=$?
cat "$dist/lintian.txt"
if [[ $status -ne 0 ]] || grep -q '^E: ' "$dist/lintian.txt"; then
    echo "package.sh: lintian found errors in $deb (above)" >&2
    exit 1
fi
echo "lintian: no errors, $(grep -c '^W: ' "$dist/lintian.txt" || true) warnings"
