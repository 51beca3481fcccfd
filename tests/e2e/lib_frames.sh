# shellcheck shell=bash disable=SC2016  # the awk programs are in single quotes on purpose
# Helpers for the scenarios about how many frames the game shows, read from
# the moments it showed them (log_frames in lib.sh; call it before
# start_game). Source after lib.sh.

# frame_rate_since MARK SECONDS: prints the frames a second the game showed
# over the first SECONDS after frame MARK (taken with frame_count), once it
# has shown that much.
# A line still being written reads as an earlier moment, never a later one.
frame_rate_since()
{
    await_in_frame_log "$2 s of frames after frame $1" -v mark="$1" -v span="$2" '
        $1 > mark && first == "" { first = $2; firstFrame = $1; next }
        $1 > mark && $2 - first >= span * 1e9 { printf "%.1f\n", ($1 - firstFrame) * 1e9 / ($2 - first); exit }'
}

# await_frame_gap MILLISECONDS WHAT: until two frames shown one after the
# other from now on lie at least MILLISECONDS apart (the first frame paced
# slower); prints the later one's number. Fails naming WHAT.
await_frame_gap()
{
    await_in_frame_log "$2: two frames $1 ms apart" -v mark="$(frame_count)" -v gap="$1" '
        $1 > mark && last != "" && $2 - last >= gap * 1e6 { print $1; exit }
        $1 > mark { last = $2 }'
}

# await_in_frame_log WHAT AWK-ARGUMENT...: runs awk with those arguments
# over the frame log until it prints something, and prints that; fails
# naming WHAT.
FOUND_IN_FRAME_LOG=""
await_in_frame_log()
{
    local what="$1"
    shift
    await --game "$what" found_in_frame_log "$@"
    echo "$FOUND_IN_FRAME_LOG"
}

found_in_frame_log()
{
    FOUND_IN_FRAME_LOG=$(awk "$@" "$FRAME_LOG")
    AWAIT_SAW="the game has shown $(frame_count) frames"
    [[ -n "$FOUND_IN_FRAME_LOG" ]]
}
