#!/usr/bin/env bash
# The harness's one wait, await (lib.sh), on its own: no game, a display only
# when there is one. A condition that comes true late ends the wait; one that
# never does fails it within its deadline, saying what was awaited, for how
# long, what was seen last, and where the screen was kept. Also the deadline
# rule's variable, a wait that gives up when the game has ended, and the
# arithmetic of play time read from a frame log.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# --- a condition that comes true late ------------------------------------------

calls=0
fourth_call() {
    calls=$((calls + 1))
    AWAIT_SAW="call $calls"
    ((calls >= 4))
}
await "the fourth call" fourth_call
assert_eq "calls of a condition true at the fourth" 4 "$calls"

late="$E2E_ARTEFACTS/late file"
(sleep 1.5 && : >"$late") &
await "a file written a moment later" test -e "$late"
wait

# --- a condition that never comes true --------------------------------------

# run_never SCALE [DISPLAY] -> stderr of a script that waits for a condition
# that never holds, with E2E_DEADLINE_SCALE=SCALE, then "status SECONDS":
# its exit status and how long it ran
run_never()
{
    local script="$E2E_ARTEFACTS/never.sh" start end status=0
    cat >"$script" <<SCRIPT
source "$here/lib.sh"
never() { AWAIT_SHOT="$E2E_ARTEFACTS/judged.png"; AWAIT_SAW="the lamp still off"; return 1; }
await "the lamp lighting" never
SCRIPT
    start=$(now_us)
    env -u DISPLAY ${2:+DISPLAY="$2"} E2E_DEADLINE_SCALE="$1" ZARKOVIA_ARTEFACTS="$E2E_ARTEFACTS/never" \
        bash "$script" 2>"$E2E_ARTEFACTS/never.err" || status=$?
    end=$(now_us)
    cat "$E2E_ARTEFACTS/never.err"
    echo "status $status $(awk -v u="$((end - start))" 'BEGIN { printf "%.1f", u / 1e6 }')"
}

# A picture the condition "judged", to be kept with the failure.
convert -size 8x8 xc:red "$E2E_ARTEFACTS/judged.png"

# At a scale of 0.05 the deadline is 3 s.
out=$(run_never 0.05)
log "$out"
read -r _ status took <<<"$(tail -n 1 <<<"$out")"
assert_eq "exit status of a wait that never ends" 1 "$status"
assert_compare "seconds the failing wait took (its deadline is 3 s)" "$took" ">=" 3
assert_compare "seconds the failing wait took (its deadline is 3 s)" "$took" "<" 15
message=$(grep 'FAIL: ' <<<"$out") || fail "no FAIL line from the failing wait: $out"
for part in 'the lamp lighting: not within 3 s' 'E2E_DEADLINE_SCALE 0.05' 'waited 3\.[0-9] s' \
    'last seen: the lamp still off' 'no display to take a screenshot of' \
    'the screenshot judged last kept as .*/wait-failed-1-judged\.png'; do
    [[ "$message" =~ $part ]] || fail "the failure message lacks /$part/: $message"
done
[[ -f "$E2E_ARTEFACTS/never/never/wait-failed-1-judged.png" ]] || fail "the judged screenshot was not kept"

# With a display, the screen is kept too.
if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
    out=$(run_never 0.05 "$DISPLAY")
    grep -q 'the screen kept as .*/wait-failed-1\.png' <<<"$out" || fail "no screen kept with a display: $out"
    identify "$E2E_ARTEFACTS/never/never/wait-failed-1.png" >/dev/null || fail "the kept screen is no picture"
else
    log "no display here: the screen kept by a failed wait is not checked"
fi

# --- the deadline rule's variable --------------------------------------------

while IFS='|' read -r scale verdict; do
    status=0
    E2E_DEADLINE_SCALE="$scale" ZARKOVIA_ARTEFACTS="$E2E_ARTEFACTS/scale" \
        bash -c 'source "$1"; echo "$E2E_WAIT_LIMIT"' _ "$here/lib.sh" >"$E2E_ARTEFACTS/scale.out" 2>&1 || status=$?
    case "$verdict" in
        refused)
            assert_eq "exit status with E2E_DEADLINE_SCALE='$scale'" 1 "$status"
            assert_file_contains "$E2E_ARTEFACTS/scale.out" 'E2E_DEADLINE_SCALE must be a number above 0' "the refusal of '$scale'"
            ;;
        *) assert_eq "deadline in seconds with E2E_DEADLINE_SCALE='$scale'" "$verdict" "$(cat "$E2E_ARTEFACTS/scale.out")" ;;
    esac
done <<'CASES'
|60
1|60
2.5|150
.5|30
0|refused
-1|refused
abc|refused
3x|refused
CASES

# --- a wait for a game that has ended --------------------------------------------

out=$(
    GAME_PID=12345
    echo 3 >"$E2E_ARTEFACTS/game.status"
    start=$(now_us)
    (await --game "the game's next frame" false) 2>&1 || true
    echo "took $((($(now_us) - start) / 1000)) ms"
)
rm -f "$E2E_ARTEFACTS/game.status"
grep -q "the game's next frame: the game ended (exit 3) after 0\.[0-9] s of waiting" <<<"$out" ||
    fail "a wait on an ended game did not say so at once: $out"

# A condition that is no command (a library not sourced) fails the wait at once.
out=$( (await "the lamp lighting" no_such_condition) 2>&1 || true)
grep -q 'the lamp lighting: the condition no_such_condition is no command' <<<"$out" ||
    fail "a missing condition was not named: $out"

# --- play time from the frame log -----------------------------------------------

# Frames 1.. at the nanosecond times given; the gaps after frame MARK + 1
# count, each cut to a quarter of a second.
FRAME_LOG="$E2E_ARTEFACTS/frames.log"
while IFS='|' read -r times mark want; do
    : >"$FRAME_LOG"
    n=0
    for t in $times; do
        n=$((n + 1))
        echo "$n $t" >>"$FRAME_LOG"
    done
    assert_eq "frames and play after frame $mark of '$times'" "$want" "$(game_time_since "$mark")"
done <<'CASES'
0 10000000 20000000 30000000|0|4 0.030
0 10000000 20000000 30000000|1|3 0.020
0 10000000 20000000 30000000|4|0 0.000
0 100000000 1100000000 1200000000|0|4 0.450
0 5000000|5|0 0.000
CASES
: >"$FRAME_LOG"
printf '1 0\n2 100000000\n3 200000000\n4 300' >"$FRAME_LOG"
assert_eq "a line still being written reads as an earlier moment, cut at zero" "4 0.200" "$(game_time_since 0)"

# A game without a frame log is judged by the clock: a frame each tenth of a second.
FRAME_LOG=""
mark=$(frame_count)
[[ "$mark" == t* ]] || fail "a mark without a frame log is not a mark of the clock: $mark"
sleep 0.35
read -r frames played <<<"$(game_time_since "$mark")"
assert_compare "frames counted 0.35 s after a clock mark" "$frames" ">=" 3
assert_compare "play counted 0.35 s after a clock mark" "$played" ">=" 0.35

log "await passes a late condition and fails a missing one as it should"
