#!/usr/bin/env bash
# Counts the calls to the X server that wait for its answer while the game
# itself is played: the real `zarkovia` program, with CountXCalls preloaded,
# on the display given, played with real X input events (xdotool, XTEST): the
# play button clicked, then D and Space held down. Two snapshots of the
# counters are taken while the game screen shows, SECONDS apart; their
# difference is what the playing steps and frames of that time asked.
#
#   count_x_calls.sh BUILD_DIR DISPLAY OUT_DIR [SECONDS]
#
# Leaves in OUT_DIR: xcalls.jsonl (the snapshot lines: start of the counted
# time and its end), xcalls_playing.txt
# (whether the game screen showed before and after the counted time) and the
# game's output. The game runs in a folder of its own under OUT_DIR, with its
# own HOME, so no player's files are read or written.
set -euo pipefail
build="$1" display="$2" out="$3" seconds="${4:-4}"
build="$(cd "$build" && pwd)"
library="$build/bench/libzarkovia_count_x_calls.so"
[[ -x "$build/zarkovia" && -f "$library" ]] || { echo "count_x_calls: build zarkovia and zarkovia_count_x_calls first" >&2; exit 1; }

rm -rf -- "$out/xcalls.jsonl" "$out/xcalls_playing.txt"
# shellcheck source=SCRIPTDIR/lib_game.sh
source "$(dirname "$0")/lib_game.sh"
export DISPLAY="$display"
unset XAUTHORITY
bench_start_game "$build" "$out" xcalls ZARKOVIA_COUNT_X_CALLS_FILE="$out/xcalls.jsonl" LD_PRELOAD="$library"
game=$BENCH_GAME
bench_find_window
bench_start_playing "$out/xcalls-start"
playing=yes

# Fly right and fire, as a player does, while the counters run.
xdotool keydown d keydown space
BENCH_HELD=(d space)
sleep 1
kill -USR1 "$game"
sleep "$seconds"
kill -USR1 "$game"
after=no
bench_in_game "$out/xcalls-end.png" && after=yes
printf 'in game before: %s\nin game after: %s\nseconds: %s\n' "$playing" "$after" "$seconds" >"$out/xcalls_playing.txt"
