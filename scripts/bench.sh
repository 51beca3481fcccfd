#!/usr/bin/env bash
# Measures every cost of the game against its limit, measured in the same run
# on the same machine, and prints the tables (see docs/performance.md).
#
#   bash scripts/bench.sh            full run (about 20 minutes)
#   BENCH_QUICK=1 bash scripts/bench.sh   fewer repetitions, for a look
#   BENCH_ONLY=capture bash scripts/bench.sh   the screen captures alone (or pacing: the pace of frames)
#
# Installs what it needs, builds with optimisation into build-bench/, runs
# the benchmarks on a virtual display (Xvfb + llvmpipe with one rendering
# thread, null audio device) and leaves the JSON of every run, the tables and
# four plots in build-bench/bench-results/. Nothing here is a test: no figure
# fails the run.
#
# The playing step is measured twice: as the machine is (the quiet run), and
# with one busy loop per core beside it (the loaded run); the real load's step
# is measured in both runs again with an emulated pad plugged in and held. The
# waiting calls to the X server are counted in the game itself, played on the
# virtual display, and so are the pace of its frames and their processor time
# for each way of pacing them, and the frames around presses of C (screen
# captures), quiet and loaded, in a 1920 x 1080 and a 3840 x 2160 window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build-bench}"
results="$build/bench-results"

bash "$root/scripts/setup.sh"
if ! command -v gnuplot >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends gnuplot-nox
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target benchmarks >/dev/null

if [ -n "${BENCH_QUICK:-}" ]; then
  repetitions=3 startup_runs=6 memory_runs=3 min_time=0.1 xcalls_seconds=3 sleep_samples=50 pacing_seconds=3 pacing_rounds=1
else
  repetitions=9 startup_runs=27 memory_runs=9 min_time=0.5 xcalls_seconds=10 sleep_samples=200 pacing_seconds=6 pacing_rounds=3
fi

rm -rf "$results"
mkdir -p "$results"
cd "$build"   # the benchmarks read Resources/ from here, as the game does
export ALSOFT_DRIVERS=null LP_NUM_THREADS=1

# Two virtual displays for the whole run, on whichever numbers are free: the
# 1920 x 1080 desktop every figure is made on, and a large one that shows the
# game in 2560 x 1440 and 3840 x 2160 windows whole.
xvfbs=()
display=""
large_display=""
trap 'kill "${xvfbs[@]}" 2>/dev/null || true' EXIT
# start_display SIZE VARIABLE: starts an Xvfb of SIZE and puts its display in VARIABLE
start_display() {
  local file="$results/$2.number"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$file" 2>>"$results/xvfb.log" &
  xvfbs+=("$!")
  for _ in $(seq 100); do
    [ -s "$file" ] && break
    sleep 0.1
  done
  [ -s "$file" ] || { echo "Xvfb ($1) did not start: $(cat "$results/xvfb.log")" >&2; exit 1; }
  printf -v "$2" ':%s' "$(tr -d '[:space:]' <"$file")"
}
start_display 1920x1080 display
start_display 3840x2160 large_display

on_display() {
  env -u XAUTHORITY DISPLAY="$display" "$@"
}

# Each benchmark's repetitions are interleaved with the others', so a change
# in the machine's load falls on a figure and its limit alike.
google_benchmark() {
  local name=$1
  shift
  "$@" --benchmark_repetitions="$repetitions" --benchmark_min_time="$min_time" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$results/$name.json" --benchmark_out_format=json \
    >"$results/$name.txt" 2>>"$results/stderr.log"
}

# with_busy_cores COMMAND...: runs COMMAND with one busy loop per core beside
# it, the loaded run.
with_busy_cores() {
  local loops=() status=0
  for _ in $(seq "$(nproc)"); do
    bash -c 'while :; do :; done' &
    loops+=("$!")
  done
  "$@" || status=$?
  kill "${loops[@]}"
  wait "${loops[@]}" 2>/dev/null || true
  return "$status"
}

# The emulated pad (tests/e2e/FakePad.c), preloaded into the step benchmark:
# an Xbox 360 pad under Linux's xpad driver, plugged in before the window is
# made and held for the whole run with the left stick fully right (js axis 0)
# and A (js button 0) down, so every step flies the ship and fires with it.
# LD_PRELOAD splits at spaces: it names the library alone, and the loader
# finds it through LD_LIBRARY_PATH. The benchmark stops if its window has no
# pad connected (ZARKOVIA_BENCH_EXPECT_PAD).
fake_pad="$(head -n 1 "$build/bench/fake_pad_library.txt")"
[ -f "$fake_pad" ] || { echo "the emulated pad library was not built: '$fake_pad'" >&2; exit 1; }
pad_dir="$results/pad"
mkdir -p "$pad_dir"
printf 'axis 0 32767\nbutton 0 1\n' >"$pad_dir/events"
: >"$pad_dir/plugged"
pad_env=(LD_LIBRARY_PATH="$(dirname "$fake_pad")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
         LD_PRELOAD="$(basename "$fake_pad")" ZARKOVIA_FAKE_PAD_DIR="$pad_dir" ZARKOVIA_BENCH_EXPECT_PAD=1)
# step_with_pad NAME [COMMAND...]: the real load's step with the pad held,
# run through COMMAND (with_busy_cores for the loaded run); stops the run when
# the benchmark did not see the pad.
step_with_pad() {
  local name=$1
  shift
  google_benchmark "$name" "$@" on_display "${pad_env[@]}" ./bench/zarkovia_bench_step \
    --benchmark_filter='^GameStep/real_load/' || {
    echo "the step with a pad held failed: $(tail -n 3 "$results/stderr.log")" >&2
    exit 1
  }
}

echo "load before: $(uptime)" | tee "$results/load.txt" >&2
if [ -z "${BENCH_ONLY:-}" ]; then
  echo "1/7 reading the packed backdrop" >&2
  google_benchmark read ./bench/zarkovia_bench_read
  echo "2/7 game steps (real load and stress), then the real load beside a busy loop per core; each real load again with a pad held" >&2
  google_benchmark step on_display ./bench/zarkovia_bench_step
  step_with_pad step_pad
  google_benchmark step_loaded with_busy_cores on_display ./bench/zarkovia_bench_step \
    --benchmark_filter='^(KeyQuestion|GameStep/real_load)'
  step_with_pad step_pad_loaded with_busy_cores
  echo "3/7 waiting calls to the X server, counted in the game while it is played" >&2
  bash "$root/bench/count_x_calls.sh" "$build" "$display" "$results" "$xcalls_seconds" 2>>"$results/stderr.log" ||
    echo "the count in the game failed: see $results/stderr.log" >&2
  echo "4/7 frames of every screen, and of the game in larger windows" >&2
  google_benchmark frame on_display ./bench/zarkovia_bench_frame
  # The game's layout scaled into 2560 x 1440 and 3840 x 2160 windows.
  google_benchmark frame_scaled env -u XAUTHORITY DISPLAY="$large_display" \
    ZARKOVIA_BENCH_WINDOWS=2560x1440,3840x2160 ./bench/zarkovia_bench_frame
  echo "5/7 start-up ($startup_runs runs each) and peak memory ($memory_runs runs each), whole processes" >&2
  on_display ./bench/zarkovia_bench_process "$startup_runs" "$memory_runs" ./bench/zarkovia_bench_game ./bench/zarkovia_bench_bare \
    "$results/stderr.log" >"$results/process.json"
fi
if [ -z "${BENCH_ONLY:-}" ] || [ "$BENCH_ONLY" = pacing ]; then
  echo "6/7 the pace of frames: how finely the system sleeps, then the game's frames and processor time for each pace" >&2
  ./bench/zarkovia_bench_sleep "$sleep_samples" >"$results/sleep.jsonl" 2>>"$results/stderr.log"
  bash "$root/bench/frame_pacing.sh" "$build" "$display" "$results" "$pacing_seconds" "${xvfbs[0]}" "$pacing_rounds" \
    2>>"$results/stderr.log" ||
    echo "the pace of the game's frames could not be measured: see $results/stderr.log" >&2
fi
if [ -z "${BENCH_ONLY:-}" ] || [ "$BENCH_ONLY" = capture ]; then
  echo "7/7 screen captures: their parts in-process; the frames around presses of C in the game, quiet and loaded, 1920 x 1080 and 3840 x 2160" >&2
  google_benchmark capture on_display ./bench/zarkovia_bench_capture
  google_benchmark capture_large env -u XAUTHORITY DISPLAY="$large_display" ZARKOVIA_BENCH_WINDOWS=3840x2160 \
    ./bench/zarkovia_bench_capture
  for screen in "1080 $display" "2160 $large_display"; do
    read -r height shown <<<"$screen"
    bash "$root/bench/capture_frames.sh" "$build" "$shown" "$results" "capture_${height}_quiet" 2>>"$results/stderr.log" ||
      echo "the frames around captures ($height, quiet) were not measured: see $results/stderr.log" >&2
    with_busy_cores bash "$root/bench/capture_frames.sh" "$build" "$shown" "$results" "capture_${height}_loaded" \
      2>>"$results/stderr.log" ||
      echo "the frames around captures ($height, loaded) were not measured: see $results/stderr.log" >&2
  done
fi
echo "load after:  $(uptime)" | tee -a "$results/load.txt" >&2

python3 "$root/bench/report.py" "$results"
if [ "${BENCH_ONLY:-}" != capture ]; then
  gnuplot -e "results='$results'" "$root/bench/plots.gp" 2>>"$results/stderr.log"
fi
if [ -z "${BENCH_ONLY:-}" ] || [ "$BENCH_ONLY" = capture ]; then
  gnuplot -e "results='$results'" "$root/bench/capture_plot.gp" 2>>"$results/stderr.log"
fi
echo >&2
echo "Load: $(paste -sd ';' "$results/load.txt" | sed 's/  */ /g')" >&2
echo "Plots and raw figures: $results/ (step_cost.svg, frames.svg, pacing_cpu.svg, pacing_gaps.svg, capture_gaps.svg, *.json, *.jsonl)" >&2
