#!/usr/bin/env bash
# lsan_tracer_retry.sh COMMAND...: runs one sanitized test process and tells a
# crash of LeakSanitizer's own tracer from a failure of the test.
#
# At exit LeakSanitizer stops every thread of the process from a tracer thread
# (ptrace) and looks for leaks. Now and then, on a busy machine, that tracer
# itself dies ("Tracer caught signal 11: ...", then "LeakSanitizer has
# encountered a fatal error"): no leak check was made at all, and the process
# fails although its test passed. Such a run, and only such a run, is made
# again, loudly, up to three runs in all; a tracer that crashes in all three
# gets a fourth run without the leak check, so that AddressSanitizer and
# UndefinedBehaviorSanitizer still judge the test, and the run's summary says
# that no leak check could be made. Everything else keeps its verdict: a
# failed test, a leak report, any other sanitizer error. The crash seen here: LeakSanitizer read the main
# thread's dynamic TLS from a range that made no sense ("DTLS 12 at
# 0x16f9-0x18000027fb" with log_threads=1), on a loaded machine only.
#
# scripts/sanitize.sh starts each unit test through this script. With
# $ZARKOVIA_TOOL_FAULTS naming a file, each crash and its outcome is added
# there as one line, for the run's summary.
set -uo pipefail

output=$(mktemp "${TMPDIR:-/tmp}/zarkovia-test-output.XXXXXX")
trap 'rm -f -- "$output"' EXIT

# run COMMAND...: the command's output passes through and is kept
run()
{
    "$@" 2>&1 | tee -- "$output"
    return "${PIPESTATUS[0]}"
}

# only_the_tracer_crashed STATUS: the run failed, the tracer's crash is in its
# output, and nothing else is wrong there: the test passed, and no sanitizer
# reported an error.
only_the_tracer_crashed()
{
    (($1 != 0)) &&
        grep -q 'Tracer caught signal' "$output" &&
        grep -q 'LeakSanitizer has encountered a fatal error' "$output" &&
        grep -q '^\[  PASSED  \] ' "$output" &&
        ! grep -q '^\[  FAILED  \] ' "$output" &&
        ! grep -qE 'ERROR: [A-Za-z]+Sanitizer|runtime error:|^SUMMARY: ' "$output"
}

# note LINE: to stderr, loudly, and to the run's list of tool faults
note()
{
    echo "*** $1" >&2
    if [[ -n "${ZARKOVIA_TOOL_FAULTS:-}" ]]; then
        echo "$1" >>"$ZARKOVIA_TOOL_FAULTS"
    fi
}

run "$@"
status=$?
only_the_tracer_crashed "$status" || exit "$status"

test=$(printf '%s ' "$@")
test=${test% }
crash=$(grep -m 1 -o 'Tracer caught signal.*' "$output")
# The crash comes in bursts on a loaded machine (seen: the same test's
# tracer crashing in two runs back to back), so it is given three runs in all.
attempts=3
echo "*** LeakSanitizer's tracer crashed after the test passed ($crash): no leak check was made. Running it once more." >&2
for ((attempt = 2; attempt <= attempts; ++attempt)); do
    run "$@"
    status=$?
    if ((status == 0)); then
        note "LeakSanitizer's tracer crashed ($crash) after '$test' passed; run again, it passed with its leak check (run $attempt)"
        exit 0
    fi
    if ! only_the_tracer_crashed "$status"; then
        note "LeakSanitizer's tracer crashed ($crash) after '$test' passed; run again, it failed (see above)"
        exit "$status"
    fi
    ((attempt < attempts)) && echo "*** LeakSanitizer's tracer crashed again: no leak check was made. Running it once more." >&2
done
# The tracer cannot check this process here. What the other sanitizers see
# is still worth its verdict: one last run without the leak check, said
# loudly in the run's summary.
echo "*** LeakSanitizer's tracer crashed $attempts times in a row: running it once more without the leak check." >&2
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" run "$@"
status=$?
if ((status == 0)); then
    note "LeakSanitizer's tracer crashed $attempts times in a row in '$test': it passed AddressSanitizer and UndefinedBehaviorSanitizer, but no leak check could be made"
else
    note "LeakSanitizer's tracer crashed $attempts times in a row in '$test'; run without the leak check, it failed (see above)"
fi
exit "$status"
