#!/usr/bin/env bash
# Builds the game, its tools and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer (gcc) into build-san/ (or $SAN_BUILD_DIR) and runs
# them all there: the unit tests under a virtual display, the end-to-end
# scenarios (each starts its own), then a 60 s soak of random play
# (SOAK_SECONDS to change it, 0 to skip). Any memory error, undefined
# behaviour or leak of the game's own memory fails the run; what the graphics
# driver keeps is made visible to LeakSanitizer rather than suppressed
# (scripts/lsan_keep_gl_driver.c, scripts/lsan.supp). A unit test whose only
# fault is a crash of LeakSanitizer's own tracer after it passed is run once
# more (scripts/lsan_tracer_retry.sh), and the run ends with a warning naming it.
# Prints how long each part took.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SAN_BUILD_DIR:-$root/build-san}"
soakSeconds="${SOAK_SECONDS:-60}"
# shellcheck source=sanitizer_env.sh
source "$root/scripts/sanitizer_env.sh"

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
flags="$sanitizers -fno-omit-frame-pointer"

# verify_asan_link_order=0: the GL driver keeper below is preloaded into
# every process of the run, the game included, ahead of the ASan runtime.
export ASAN_OPTIONS="detect_leaks=1:verify_asan_link_order=0:strict_string_checks=1:detect_stack_use_after_return=1"
LSAN_OPTIONS=$(sanitizer_suppressions "$root")
export LSAN_OPTIONS
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

elapsed() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }

start=$SECONDS
bash "$root/scripts/setup.sh"
# The benchmarks are not built: they run nothing here and would only add
# minutes of compiling under the sanitizers. -O1 and line tables (-g1) are
# what the sanitizers' reports need, and the sanitizers' own advice; the
# instrumented code at -O2 with full debug information took twice as long to
# compile (GameRulesTest.cpp: 29 s of CPU against 14 s).
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARKOVIA_BUILD_BENCHMARKS=OFF \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" \
    -DZARKOVIA_UNIT_TEST_LAUNCHER="$root/scripts/lsan_tracer_retry.sh" >/dev/null
cmake --build "$build" -j"$(nproc)"
# Keeps Mesa's software GL driver loaded until exit, so that LeakSanitizer
# sees what the driver still holds (see the file).
cc -O2 -shared -fPIC -o "$build/keep-gl-driver.so" "$root/scripts/lsan_keep_gl_driver.c" -ldl
preload_gl_keeper "$build/keep-gl-driver.so"
built=$SECONDS

cd "$build"
status=0
# Crashes of LeakSanitizer's tracer that the unit tests' launcher ran again
# (scripts/lsan_tracer_retry.sh), for the summary below.
export ZARKOVIA_TOOL_FAULTS="$build/lsan-tracer-crashes.txt"
: >"$ZARKOVIA_TOOL_FAULTS"
# -noreset: without it Xvfb resets whenever its last client leaves and
# refuses connections meanwhile, which fails the next test at random.
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest --output-on-failure -j"$(nproc)" -L unit || status=1
unitDone=$SECONDS
ctest --output-on-failure -j"$(nproc)" -L e2e || status=1
e2eDone=$SECONDS
if ((soakSeconds > 0)); then
    bash "$root/scripts/soak.sh" "$soakSeconds" "$build" || status=1
fi
soakDone=$SECONDS

if [[ -s "$ZARKOVIA_TOOL_FAULTS" ]]; then
    echo "sanitizer suite: WARNING: LeakSanitizer's tracer crashed $(wc -l <"$ZARKOVIA_TOOL_FAULTS") time(s); a fault of the tool, not of a test:" >&2
    sed 's/^/    /' "$ZARKOVIA_TOOL_FAULTS" >&2
fi
echo "sanitizer build and tests: build $(elapsed $((built - start))), unit $(elapsed $((unitDone - built))), " \
    "e2e $(elapsed $((e2eDone - unitDone))), soak $(elapsed $((soakDone - e2eDone))), total $(elapsed $((soakDone - start)))"
exit $status
