#!/usr/bin/env bash
# Proves that the tests leave a player's screen captures alone. The build's
# Resources/Capture/ is where `cd build && ./zarkovia` saves them, and the
# tests that play and press C run beside it.
#
#   player_captures.sh plant CAPTURE-FOLDER STATE-FILE
#       before the tests: every capture name a game writes first
#       (Capture0.jpg to Capture3.jpg) holds a picture: the player's own where
#       there is one (only its checksum is noted), else one put there now;
#   player_captures.sh check STATE-FILE
#       after them: each of those pictures has its bytes still; the ones put
#       there are removed again, whatever the outcome.
set -euo pipefail

fail() { echo "player_captures: FAIL: $*" >&2; exit 1; }

case "${1:-}" in
plant)
    folder="$2" state="$3"
    mkdir -p -- "$(dirname -- "$state")"
    # A run cut short left its pictures: take back those still as put there
    # (and the folder, if it made one).
    madeFolder=""
    if [[ -f "$state" ]]; then
        while IFS=$'\t' read -r how sum file; do
            [[ "$how" == folder ]] && madeFolder="$sum"
            [[ "$how" == planted && -f "$file" && "$(md5sum <"$file" | cut -d' ' -f1)" == "$sum" ]] && rm -f -- "$file"
        done <"$state"
    fi
    : >"$state"
    if [[ ! -d "$folder" || "$madeFolder" == "$folder" ]]; then
        mkdir -p -- "$folder"
        printf 'folder\t%s\n' "$folder" >>"$state"
    fi
    for number in 0 1 2 3; do
        file="$folder/Capture$number.jpg"
        if [[ -e "$file" || -L "$file" ]]; then
            how=kept
        else
            how=planted
            # A small real JPEG, so that nothing could take it for a stray file.
            convert -size 32x18 "gradient:orange-navy" -quality 90 "$file"
        fi
        printf '%s\t%s\t%s\n' "$how" "$(md5sum <"$file" | cut -d' ' -f1)" "$file" >>"$state"
    done
    echo "player_captures: $(grep -c '^planted' "$state" || true) pictures put into $folder," \
        "$(grep -c '^kept' "$state" || true) of the player's noted"
    ;;
check)
    state="$2"
    [[ -f "$state" ]] || fail "no record of the pictures ($state): the plant step did not run"
    changed=()
    while IFS=$'\t' read -r how sum file; do
        [[ "$how" == folder ]] && continue
        if [[ ! -f "$file" ]]; then
            changed+=("$file is gone")
        elif [[ "$(md5sum <"$file" | cut -d' ' -f1)" != "$sum" ]]; then
            changed+=("$file has other bytes")
        fi
        [[ "$how" == planted ]] && rm -f -- "$file"
    done <"$state"
    folder=$(awk -F'\t' '$1 == "folder" { print $2 }' "$state")
    [[ -z "$folder" ]] || rmdir -- "$folder" 2>/dev/null || true
    rm -f -- "$state"
    ((${#changed[@]} == 0)) || fail "the tests changed the player's captures: ${changed[*]}"
    echo "player_captures: every capture in the build's Resources/Capture/ kept its bytes"
    ;;
*)
    echo "usage: player_captures.sh plant CAPTURE-FOLDER STATE-FILE | check STATE-FILE" >&2
    exit 2
    ;;
esac
