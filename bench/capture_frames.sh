#!/usr/bin/env bash
# The frames around screen captures, in the game itself: the real `zarkovia`
# program with the frame log preloaded (tests/e2e/FrameLog.c notes the moment
# of every frame that reaches the screen), on the display given, played with
# real X input (xdotool, XTEST): the play button, a second of play, then
# PRESSES presses of C (10 by default), a second and a half apart, with a
# moment without a press between each two. The moments are noted on the
# frame log's clock (CLOCK_MONOTONIC).
#
#   capture_frames.sh BUILD_DIR DISPLAY OUT_DIR NAME [PRESSES]
#
# Leaves in OUT_DIR: NAME.frames (one line a frame: number, nanoseconds),
# NAME.presses and NAME.controls (one line a moment: nanoseconds), NAME.txt (the window's size,
# whether the game screen showed, how many captures were written) and the
# game's output; bench/report.py makes the figures from them. The game runs
# in a folder of its own under OUT_DIR, with its own HOME, so no player's
# files are read or written.
set -euo pipefail
build="$1" display="$2" out="$3" name="$4" presses="${5:-10}"
build="$(cd "$build" && pwd)"
library="$(head -n 1 "$build/bench/frame_log_library.txt")"
[[ -x "$build/zarkovia" && -f "$library" ]] || { echo "capture_frames: build zarkovia and zarkovia_frame_log first" >&2; exit 1; }

rm -f -- "$out/$name.frames" "$out/$name.presses" "$out/$name.controls" "$out/$name.txt"
# shellcheck source=SCRIPTDIR/lib_game.sh
source "$(dirname "$0")/lib_game.sh"
export DISPLAY="$display"
unset XAUTHORITY
bench_start_game "$build" "$out" "$name" ZARKOVIA_FRAME_LOG="$out/$name.frames" \
  LD_LIBRARY_PATH="$(dirname "$library")" LD_PRELOAD="$(basename "$library")"
bench_find_window
bench_start_playing "$out/$name-start"
now() { python3 -c 'import time; print(time.monotonic_ns())'; }

# Between two presses, a moment without one is noted too: the frames after
# it show what the machine's own load does to the gaps, press or not.
sleep 1
for ((press = 0; press < presses; ++press)); do
  now >>"$out/$name.presses"
  xdotool keydown c
  sleep 0.05
  xdotool keyup c
  sleep 0.7
  now >>"$out/$name.controls"
  sleep 0.8
done
after=no
bench_in_game "$out/$name-end.png" && after=yes
# The worker gives way to the play: on a busy machine the last pictures may
# take a while. The game ends once they are written (or a minute is up).
captures() { find "$BENCH_WORK/Resources/Capture" -name 'Capture*.jpg' | wc -l; }
for _ in $(seq 600); do
  (($(captures) >= presses)) && break
  sleep 0.1
done
bench_end_game
printf 'window: %s\nin game before: yes\nin game after: %s\npresses: %s\ncaptures: %s\n' "$BENCH_SIZE" "$after" \
  "$presses" "$(captures)" >"$out/$name.txt"
