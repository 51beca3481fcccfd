# shellcheck shell=bash disable=SC2154  # logs and times are the caller's
# The steps of a long build script: each runs with its output in a log of its
# own and its time noted. Sourced by scripts/windows.sh and scripts/portable.sh.
#
# The caller sets logs (the folder of the logs) and times (the file the times
# are added to), and defines log MESSAGE and die MESSAGE (ends the script).

# step NAME COMMAND...: runs COMMAND with its output in $logs/NAME.log, and
# notes how long it took; on failure shows the log's end and dies.
step()
{
    local step_name="$1" logfile="$logs/$1.log" start end
    shift
    log "$step_name ..."
    start=$(date +%s.%N)
    # In the background and then waited for, so that `set -e` holds inside
    # (it is off in anything run as an if's or ||'s condition).
    local status=0
    "$@" >"$logfile" 2>&1 &
    wait $! || status=$?
    if ((status != 0)); then
        tail -n 30 "$logfile" >&2
        die "$step_name failed; the whole log is $logfile"
    fi
    end=$(date +%s.%N)
    awk -v n="$step_name" -v s="$start" -v e="$end" 'BEGIN { printf "%-28s %7.1f s\n", n, e - s }' | tee -a "$times" >&2
}
