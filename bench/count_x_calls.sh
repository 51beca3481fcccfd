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
exe="$build/zarkovia"
library="$build/bench/libzarkovia_count_x_calls.so"
[[ -x "$build/zarkovia" && -f "$library" ]] || { echo "count_x_calls: build zarkovia and zarkovia_count_x_calls first" >&2; exit 1; }

work="$out/xcalls-game"
rm -rf -- "$work" "$out/xcalls.jsonl" "$out/xcalls_playing.txt"
mkdir -p "$work"
# The game's files as links, and a folder of its own for its captures.
cp -rs -- "$(cd "$build/pristine/Resources" && pwd)" "$work/Resources"
rm -rf -- "$work/Resources/Capture"
mkdir -p "$work/Resources/Capture" "$work/home"

export DISPLAY="$display"
unset XAUTHORITY
(
  cd "$work"
  exec env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    ALSOFT_DRIVERS=null LP_NUM_THREADS=1 ZARKOVIA_COUNT_X_CALLS_FILE="$out/xcalls.jsonl" \
    LD_PRELOAD="$library" "$exe"
) >"$out/xcalls-game.log" 2>&1 &
game=$!
held=()
finish() {
  for key in "${held[@]}"; do xdotool keyup "$key" 2>/dev/null || true; done
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
}
trap finish EXIT

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^ZARKOVIA$' | head -n 1) || true
[[ -n "$window" ]] || { echo "count_x_calls: no game window within 30 s" >&2; exit 1; }
xdotool windowmove --sync "$window" 0 0
xdotool windowfocus --sync "$window"

# The game screen shows its full red health bar here; the menu has no red there.
in_game() {
  local shot="$out/xcalls-$1.png"
  import -window root -define png:compression-level=1 "$shot"
  [[ "$(convert "$shot" -crop 1x1+100+30 +repage -alpha off -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]' info:)" == "255 0 0" ]]
}

sleep 1
playing=no
for try in 1 2 3 4 5; do
  xdotool mousemove 890 540 mousedown 1
  sleep 0.1
  xdotool mouseup 1 mousemove 5 1075
  sleep 1
  if in_game "start-$try"; then playing=yes; break; fi
done
[[ "$playing" == yes ]] || { echo "count_x_calls: the play button did not start a game" >&2; exit 1; }

# Fly right and fire, as a player does, while the counters run.
xdotool keydown d keydown space
held=(d space)
sleep 1
kill -USR1 "$game"
sleep "$seconds"
kill -USR1 "$game"
after=no
in_game end && after=yes
printf 'in game before: %s\nin game after: %s\nseconds: %s\n' "$playing" "$after" "$seconds" >"$out/xcalls_playing.txt"
