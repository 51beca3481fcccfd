# shellcheck shell=bash
# Helpers for the scenarios about how many frames the game shows, read from
# the moments it showed them (log_frames in lib.sh; call it before
# start_game). Source after lib.sh.

# frame_rate_since MARK SECONDS [WAIT]: prints the frames a second the game
# showed over the first SECONDS after frame MARK (taken with frame_count),
# once it has shown that much; fails after WAIT seconds (default 30) without.
# A line still being written reads as an earlier moment, never a later one.
frame_rate_since()
{
    local mark="$1" span="$2" wait="${3:-30}" rate deadline
    deadline=$((SECONDS + wait))
    while :; do
        rate=$(awk -v mark="$mark" -v span="$span" '
            $1 > mark && first == "" { first = $2; firstFrame = $1; next }
            $1 > mark && $2 - first >= span * 1e9 { printf "%.1f\n", ($1 - firstFrame) * 1e9 / ($2 - first); exit }
        ' "$FRAME_LOG")
        if [[ -n "$rate" ]]; then
            echo "$rate"
            return 0
        fi
        game_running || fail "the game ended before it showed $span s of frames after frame $mark"
        ((SECONDS < deadline)) || fail "the game did not show $span s of frames after frame $mark within $wait s"
        sleep 0.2
    done
}

# await_frame_gap MILLISECONDS WHAT [SECONDS]: until two frames shown one
# after the other from now on lie at least MILLISECONDS apart (the first
# frame paced slower); prints the later one's number. Fails naming WHAT
# after SECONDS (default 20).
await_frame_gap()
{
    local mark frame deadline=$((SECONDS + ${3:-20}))
    mark=$(frame_count)
    while :; do
        frame=$(awk -v mark="$mark" -v gap="$1" '
            $1 > mark && last != "" && $2 - last >= gap * 1e6 { print $1; exit }
            $1 > mark { last = $2 }
        ' "$FRAME_LOG")
        if [[ -n "$frame" ]]; then
            echo "$frame"
            return 0
        fi
        game_running || fail "$2: the game ended"
        ((SECONDS < deadline)) || fail "$2: no two frames $1 ms apart within ${3:-20} s (the game has shown $(frame_count))"
        sleep 0.1
    done
}
