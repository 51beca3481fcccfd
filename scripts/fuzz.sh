#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ and runs each for SECONDS
# (default 60), two at a time on the two cores.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     targets: packed_image packed_sound player_mod
#
# Each target starts from its committed seed corpus fuzz/<target>/ and keeps
# what it learns in build-fuzz/corpus/<target>/ (the seeds stay small). A
# crash, leak or failed check leaves its input in build-fuzz/findings/<target>/;
# copy it into fuzz/<target>/ with a fix so that the unit tests replay it.
# The summary gives executions and findings per target; exit 1 on any finding.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(packed_image packed_sound player_mod)

declare -A source=(
    [packed_image]="fuzz/PackedImageFuzzer.cpp src/assets/PackedFiles.cpp src/assets/RegularFile.cpp"
    [packed_sound]="fuzz/PackedSoundFuzzer.cpp src/assets/PackedFiles.cpp src/assets/RegularFile.cpp"
    [player_mod]="fuzz/PlayerModFuzzer.cpp src/game/PlayerMod.cpp"
)

command -v clang++ >/dev/null || { echo "clang++ is missing: apt-get install clang libclang-rt-14-dev" >&2; exit 2; }
mkdir -p "$build"

cxxflags=(-std=c++17 -g -O1 -fno-omit-frame-pointer -Wall -Wextra -Wpedantic
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I"$root/src")
# shellcheck disable=SC2207  # pkg-config prints one flag per word
libs=($(pkg-config --cflags --libs spdlog sfml-graphics sfml-audio sfml-system))

for target in "${targets[@]}"; do
    [[ -n "${source[$target]:-}" ]] || { echo "unknown target '$target'" >&2; exit 2; }
    files=()
    for file in ${source[$target]}; do files+=("$root/$file"); done
    echo "building $target"
    clang++ "${cxxflags[@]}" "${files[@]}" "${libs[@]}" -o "$build/fuzz_$target"
done

# The audio library's null device: the sound reader goes through OpenAL.
export ALSOFT_DRIVERS=null
# Leaks are looked for, but only in the game's code: see scripts/lsan.supp.
# shellcheck source=sanitizer_env.sh
source "$root/scripts/sanitizer_env.sh"
LSAN_OPTIONS=$(sanitizer_suppressions "$root")
export LSAN_OPTIONS
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run()
{
    local target="$1" corpus="$build/corpus/$1" findings="$build/findings/$1"
    mkdir -p "$corpus" "$findings"
    "$build/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=1024 \
        -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/" \
        "$corpus" "$root/fuzz/$target" >"$build/$target.log" 2>&1 || true
}

pids=()
for target in "${targets[@]}"; do
    run "$target" &
    pids+=($!)
    # Two at a time: one per core.
    if ((${#pids[@]} == 2)); then
        wait "${pids[0]}"
        pids=("${pids[@]:1}")
    fi
done
wait

status=0
printf '%-14s %12s %8s %10s %s\n' target executions seconds corpus findings
for target in "${targets[@]}"; do
    log="$build/$target.log"
    execs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log" | tail -n 1)
    time=$(awk '/Done [0-9]+ runs in/ { print $(NF-1) }' "$log" | tail -n 1)
    corpusSize=$(find "$build/corpus/$target" -type f | wc -l)
    found=$(find "$build/findings/$target" -type f | wc -l)
    printf '%-14s %12s %8s %10s %s\n' "$target" "${execs:-?}" "${time:-?}" "$corpusSize" "$found"
    if ((found > 0)) || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' "$log"; then
        echo "  $target found something: see $log and $build/findings/$target" >&2
        status=1
    fi
done
exit $status
