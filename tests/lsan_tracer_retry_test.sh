#!/usr/bin/env bash
# scripts/lsan_tracer_retry.sh with a stand-in test that prints, run after
# run, what a sanitized test prints: only a crash of LeakSanitizer's tracer
# after a passed test is run again (three runs in all), and only a clean run
# after it passes. Given
# tests/lsan_tracer_crash.c built with AddressSanitizer, the same with the
# tracer really crashing.
#
#   lsan_tracer_retry_test.sh [LSAN_TRACER_CRASH]
set -euo pipefail

retry="$(cd "$(dirname "$0")/.." && pwd)/scripts/lsan_tracer_retry.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zarkovia lsan retry é.XXXXXX")
trap 'rm -rf -- "$scratch"' EXIT
failures=0

# What the stand-in prints and its exit status, per kind of run. The lines
# are LeakSanitizer's and GoogleTest's own.
passed=$'[==========] 1 test from 1 test suite ran. (5 ms total)\n[  PASSED  ] 1 test.'
tracer=$'Tracer caught signal 11: addr=0x7f3a2c000000 pc=0x7f3a31f0e6a4 sp=0x7f3a2b5fecf0\n==4242==LeakSanitizer has encountered a fatal error.\n==4242==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1\n==4242==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)'
leak=$'\n=================================================================\n==4242==ERROR: LeakSanitizer: detected memory leaks\n\nDirect leak of 64 byte(s) in 1 object(s) allocated from:\n    #0 0x7f3a3 in operator new(unsigned long)\n\nSUMMARY: AddressSanitizer: 64 byte(s) leaked in 1 allocation(s).'
failed=$'[  FAILED  ] 1 test, listed below:\n[  FAILED  ] PauseStateTest.Draws'
ubsan='src/game/Player.cpp:40:12: runtime error: signed integer overflow'
declare -A text=(
    [pass]="$passed"
    [tracer]="$passed"$'\n'"$tracer"
    [leak]="$passed$leak"
    [failed_then_tracer]="$failed"$'\n'"$tracer"
    [ubsan_then_tracer]="$ubsan"$'\n'"$passed"$'\n'"$tracer"
    [unfinished_then_tracer]=$'[ RUN      ] PauseStateTest.Draws\n'"$tracer"
)
declare -A status=([pass]=0 [tracer]=1 [leak]=23 [failed_then_tracer]=1 [ubsan_then_tracer]=1 [unfinished_then_tracer]=1)

# The stand-in: its Nth start prints the Nth kind named in $RUNS.
standin="$scratch/a test"
cat >"$standin" <<'STANDIN'
#!/usr/bin/env bash
count=$(($(cat "$COUNT" 2>/dev/null || echo 0) + 1))
echo "$count" >"$COUNT"
read -ra kinds <<<"$RUNS"
kind=${kinds[count - 1]}
printf '%s\n' "$(cat "$TEXTS/$kind")"
exit "$(cat "$TEXTS/$kind.status")"
STANDIN
chmod +x "$standin"
mkdir "$scratch/texts"
for kind in "${!text[@]}"; do
    printf '%s' "${text[$kind]}" >"$scratch/texts/$kind"
    echo "${status[$kind]}" >"$scratch/texts/$kind.status"
done

# kinds of run | exit status | runs made | the run's note (a pattern; empty: none)
cases=(
    "pass|0|1|"
    "tracer pass|0|2|tracer crashed .*Tracer caught signal 11.* after '.*a test --gtest_filter=X' passed; run again, it passed with its leak check"
    "tracer tracer pass|0|3|tracer crashed .* passed; run again, it passed with its leak check \\(run 3\\)"
    "tracer tracer tracer pass|0|4|tracer crashed 3 times in a row in '.*a test --gtest_filter=X': it passed .* but no leak check could be made"
    "tracer tracer tracer failed_then_tracer|1|4|tracer crashed 3 times in a row in '.*a test --gtest_filter=X'; run without the leak check, it failed"
    "tracer leak|23|2|tracer crashed .* passed; run again, it failed"
    "leak|23|1|"
    "failed_then_tracer|1|1|"
    "ubsan_then_tracer|1|1|"
    "unfinished_then_tracer|1|1|"
)

for case in "${cases[@]}"; do
    IFS='|' read -r runs wantStatus wantRuns wantNote <<<"$case"
    rm -f "$scratch/count" "$scratch/faults" "$scratch/out"
    gotStatus=0
    COUNT="$scratch/count" RUNS="$runs" TEXTS="$scratch/texts" ZARKOVIA_TOOL_FAULTS="$scratch/faults" \
        bash "$retry" "$standin" --gtest_filter=X >"$scratch/out" 2>&1 || gotStatus=$?
    gotRuns=$(cat "$scratch/count")
    problems=()
    ((gotStatus == wantStatus)) || problems+=("exit status $gotStatus, not $wantStatus")
    ((gotRuns == wantRuns)) || problems+=("$gotRuns runs, not $wantRuns")
    if [[ -n "$wantNote" ]]; then
        grep -qE -- "$wantNote" "$scratch/faults" 2>/dev/null || problems+=("no note matching \"$wantNote\": $(cat "$scratch/faults" 2>/dev/null)")
        grep -q '^\*\*\* .*once more' "$scratch/out" || problems+=("no loud line saying it runs again")
    else
        [[ ! -s "$scratch/faults" ]] || problems+=("a note although no tracer crash was run again: $(cat "$scratch/faults")")
        ! grep -q '^\*\*\*' "$scratch/out" || problems+=("a loud line although nothing was run again")
    fi
    # The test's own output always reaches the log, the leak report above all.
    first=${runs%% *}
    grep -qF -- "$(head -n 1 "$scratch/texts/$first")" "$scratch/out" || problems+=("the first run's output is not passed through")
    if ((${#problems[@]} > 0)); then
        printf 'FAIL %s: %s\n' "$runs" "${problems[*]}" >&2
        sed 's/^/    /' "$scratch/out" >&2
        failures=$((failures + 1))
    else
        echo "ok   $runs -> exit $gotStatus after $gotRuns run(s)"
    fi
done
# The real thing: LeakSanitizer's tracer crashing, once and every time.
if (($# > 0)); then
    for marker in "$scratch/crashed once" -; do
        rm -f "$scratch/faults"
        gotStatus=0
        ZARKOVIA_TOOL_FAULTS="$scratch/faults" bash "$retry" "$1" "$marker" >"$scratch/out" 2>&1 || gotStatus=$?
        passes=1 want="passed with its leak check"
        [[ "$marker" == - ]] && want="no leak check could be made"
        if grep -q 'Tracer caught signal' "$scratch/out" && grep -q "$want" "$scratch/faults" 2>/dev/null &&
            (((gotStatus == 0) == passes)); then
            echo "ok   real tracer crash ($marker) -> exit $gotStatus: $(cat "$scratch/faults")"
        else
            printf 'FAIL real tracer crash (%s): exit %s, notes: %s\n' "$marker" "$gotStatus" "$(cat "$scratch/faults" 2>/dev/null)" >&2
            sed 's/^/    /' "$scratch/out" >&2
            failures=$((failures + 1))
        fi
    done
fi
exit $((failures > 0))
