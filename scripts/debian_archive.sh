# shellcheck shell=bash disable=SC2154  # apt_dir and sources are the caller's
# Reading Debian's archive without touching the machine's own apt setup:
# private apt lists made from this machine's Debian entries (with Types:
# deb-src), and OpenAL Soft's upstream tarball checked against the archive's
# signed source index. Sourced by scripts/windows.sh and scripts/portable.sh.
#
# The caller sets:
#   apt_dir          where the private lists live
#   sources          where the downloaded sources are kept (sources/openal-soft/)
# and defines die MESSAGE (ends the script).

# The OpenAL Soft of Debian 13's source package openal-soft.
openal_version=1.24.2

# OpenAL Soft's CMake options for the library alone, as a shared library:
# none of its programs, examples, data or configuration files.
# shellcheck disable=SC2034  # for the callers
openal_library_options=(-DLIBTYPE=SHARED -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF -DALSOFT_TESTS=OFF
    -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF
    -DALSOFT_INSTALL_EXAMPLES=OFF -DALSOFT_INSTALL_UTILS=OFF -DALSOFT_UPDATE_BUILD_VERSION=OFF)

# Private apt lists: one for Debian 12's source packages, one for Debian 13's
# source index alone. The archive and its keyring are this machine's own:
# its Debian entries, with Types: deb-src.
apt_options()
{
    local name="$1"
    local -a options=(
        -o "Dir::Etc::SourceList=$apt_dir/$name.sources"
        -o "Dir::Etc::SourceParts=$apt_dir/empty.d"
        -o "Dir::State::Lists=$apt_dir/$name-lists"
        -o "Dir::Cache=$apt_dir/$name-cache")
    # As root, apt would hand the download to its own user, who may not
    # write here.
    if [[ $EUID -eq 0 ]]; then
        options+=(-o APT::Sandbox::User=root)
    fi
    printf '%s\n' "${options[@]}"
}

# The machine's deb822 stanzas for the Debian archive (those with bookworm
# suites, security updates included), turned into deb-src. With SUITE, only
# the main archive's stanza (the one with bookworm itself), for that suite.
debian_source_entries()
{
    local suite="${1:-}" file
    local -a files=(/etc/apt/sources.list.d/*.sources)
    [[ -e "${files[0]}" ]] || die "no deb822 entry in /etc/apt/sources.list.d/ to take the Debian archive from"
    for file in "${files[@]}"; do
        awk -v suite="$suite" '
            function flush() {
                wanted = suite == "" ? suites ~ /(^| )bookworm(-[a-z]+)?( |$)/ : suites ~ /(^| )bookworm( |$)/
                if (stanza != "" && wanted) {
                    if (suite != "") sub(/\nSuites:[^\n]*/, "\nSuites: " suite, stanza)
                    printf "%s\n\n", stanza
                }
                stanza = ""; suites = ""
            }
            /^[ \t]*$/ { flush(); next }
            /^#/ { next }
            /^Types:/ { $0 = "Types: deb-src" }
            /^Suites:/ { suites = $0; sub(/^Suites:[ \t]*/, "", suites) }
            { stanza = stanza (stanza == "" ? "" : "\n") $0 }
            END { flush() }' "$file"
    done
}

prepare_apt()
{
    local name="$1" suite="${2:-}"
    mkdir -p "$apt_dir/empty.d" "$apt_dir/$name-lists/partial" "$apt_dir/$name-cache/archives/partial"
    debian_source_entries "$suite" >"$apt_dir/$name.sources"
    grep -q '^URIs:' "$apt_dir/$name.sources" || die "found no Debian archive entry (Suites: bookworm) in /etc/apt/sources.list.d/"
    local -a options
    mapfile -t options < <(apt_options "$name")
    # apt checks the index's signature with the entry's keyring and refuses
    # an unsigned or badly signed one.
    apt-get "${options[@]}" update
}

# OpenAL Soft: the orig tarball of Debian 13's openal-soft, checked against
# the SHA256 that the signed source index gives for it.
fetch_openal()
{
    local dir="$sources/openal-soft" file="openal-soft_${openal_version}.orig.tar.gz"
    [[ -f "$dir/.fetched" ]] && return 0
    local -a options
    mapfile -t options < <(apt_options trixie)
    local record directory checksum uri
    record=$(apt-cache "${options[@]}" showsrc --only-source openal-soft)
    directory=$(awk '/^Directory:/ { print $2; exit }' <<<"$record")
    checksum=$(awk -v f="$file" '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 }
                                on && $3 == f { print $1; exit }' <<<"$record")
    [[ -n "$directory" && -n "$checksum" ]] ||
        die "Debian 13's source index lists no $file (it has: $(awk '/^Version:/ { print $2 }' <<<"$record" | tr '\n' ' '))"
    uri=$(awk '/^URIs:/ { print $2; exit }' "$apt_dir/trixie.sources")
    rm -rf -- "$dir"
    mkdir -p "$dir"
    /usr/lib/apt/apt-helper "${options[@]}" download-file "${uri%/}/$directory/$file" "$dir/$file.part" "SHA256:$checksum"
    local got
    got=$(sha256sum "$dir/$file.part" | awk '{ print $1 }')
    if [[ "$got" != "$checksum" ]]; then
        rm -f -- "$dir/$file.part"
        die "$file: SHA256 $got, but Debian's signed index says $checksum; refused"
    fi
    mv -- "$dir/$file.part" "$dir/$file"
    tar -xzf "$dir/$file" -C "$dir"
    printf 'openal-soft %s (Debian 13 "trixie" source package openal-soft 1:%s-1, upstream tarball, SHA256 %s)\n' \
        "$openal_version" "$openal_version" "$checksum" >"$dir/VERSION"
    touch "$dir/.fetched"
}

# openal_licences SOURCE-FOLDER LICENCE-FOLDER: OpenAL Soft's licences, from
# its unpacked source: the LGPL of the library, and those of the code it
# includes (BSD, pffft's, fmt's).
openal_licences()
{
    cp -- "$1/COPYING" "$2/OpenAL-Soft-LGPL-2.txt"
    cp -- "$1/BSD-3Clause" "$2/OpenAL-Soft-BSD-3-Clause.txt"
    cp -- "$1/LICENSE-pffft" "$2/OpenAL-Soft-pffft.txt"
    cp -- "$(echo "$1"/fmt-*/LICENSE)" "$2/OpenAL-Soft-fmt.txt"
}
