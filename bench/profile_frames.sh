#!/usr/bin/env bash
# The frame profile behind row 3 of the benchmark table: callgrind counts
# the instructions of FRAMES frames of each screen and of its bare frame
# (llvmpipe rasterising in the calling thread, so everything is counted),
# and this prints them per frame with their ratio. The counts repeat from
# run to run, where frame times move with the machine's load.
#
#   bash bench/profile_frames.sh [BUILD_DIR] [FRAMES]
#
# BUILD_DIR (default build-bench) must hold the built benchmarks; one screen
# takes about a minute under callgrind.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build-bench}" && pwd)"
frames="${2:-4}"
out="$build/bench-results/profile"
mkdir -p "$out"
cd "$build"
export ALSOFT_DRIVERS=null LP_NUM_THREADS=0

printf '| Screen | Ours, instructions per frame | Bare, instructions per frame | Ratio |\n'
printf '| --- | --- | --- | --- |\n'
for screen in menu options game gameover pause; do
  xvfb-run -a -s "-screen 0 1920x1080x24" \
    valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.$screen" \
      --toggle-collect='CountedOurFrames*' --toggle-collect='CountedBareFrames*' \
      ./bench/zarkovia_bench_frame_count "$screen" "$frames" >"$out/$screen.log" 2>&1
  callgrind_annotate --inclusive=yes "$out/callgrind.$screen" >"$out/$screen.txt"
  ours=$(awk '/CountedOurFrames/ { gsub(",", "", $1); print $1; exit }' "$out/$screen.txt")
  bare=$(awk '/CountedBareFrames/ { gsub(",", "", $1); print $1; exit }' "$out/$screen.txt")
  awk -v s="$screen" -v o="$ours" -v b="$bare" -v n="$frames" \
    'BEGIN { printf "| %s | %.1f M | %.1f M | %.3f |\n", s, o / n / 1e6, b / n / 1e6, o / b }'
done
