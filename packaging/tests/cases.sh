# shellcheck shell=bash disable=SC2034  # current names the case for fail
# The packaging tests' cases: each is a function that calls fail for every
# problem it finds and goes on. Source this, then run_cases CASE...
failures=0
passes=0
current=""

fail() { printf '  FAIL %s: %s\n' "$current" "$*" >&2; failures=$((failures + 1)); }

run_case()
{
    current=$1
    local before=$failures
    "$1"
    if ((failures == before)); then
        passes=$((passes + 1))
        echo "ok $1"
    else
        echo "not ok $1"
    fi
}

# run_cases CASE...: runs each case, then prints how many passed; fails when
# any did.
run_cases()
{
    local test
    for test in "$@"; do
        run_case "$test"
    done
    echo "$passes passed, $failures failed"
    ((failures == 0))
}
