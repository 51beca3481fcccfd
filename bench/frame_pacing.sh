#!/usr/bin/env bash
# The pace of the game's frames and what they cost. The real `zarkovia`
# program runs on the display given with the frame log preloaded
# (tests/e2e/FrameLog.c, one line per frame shown), played with real X input
# (xdotool), once for each way of pacing: no option, --max-fps 60, --vsync,
# and no option with another program (xmessage) holding the keyboard. Each
# time it is taken through the main menu, the options screen, a game and the
# pause screen, and on each, for SECONDS, the processor time of the game
# (/proc/PID/stat, user and system, every thread) and of the X server (which
# takes in every frame shown) and the frames shown are noted. The four paces
# are played ROUNDS times by turns, so that a change in the machine's load
# falls on all of them alike.
#
#   frame_pacing.sh BUILD_DIR DISPLAY OUT_DIR [SECONDS [XSERVER_PID [ROUNDS]]]
#
# Leaves in OUT_DIR: pacing.jsonl (one line per round, pace and screen:
# seconds, processor seconds of the game and of the X server, frames, and the
# gaps between them in milliseconds) and each game's output. The game runs in a
# folder of its own under OUT_DIR, with its own HOME, so no player's files
# are read or written.
set -euo pipefail
build="$1" display="$2" out="$3" seconds="${4:-5}" xserver="${5:-}" rounds="${6:-1}"
build="$(cd "$build" && pwd)"
exe="$build/zarkovia"
library="$(head -n 1 "$build/bench/frame_log_library.txt" 2>/dev/null || true)"
[[ -x "$exe" && -f "$library" ]] || { echo "frame_pacing: build zarkovia and zarkovia_frame_log first" >&2; exit 1; }

work="$out/pacing-game"
log="$out/pacing-frames.log"
rm -rf -- "$work" "$out/pacing.jsonl"
mkdir -p "$work/home"
# The game's files as links, and a folder of its own for its captures.
cp -rs -- "$(cd "$build/Resources" && pwd)" "$work/Resources"
rm -rf -- "$work/Resources/Capture"
mkdir -p "$work/Resources/Capture"

export DISPLAY="$display"
unset XAUTHORITY
ticks=$(getconf CLK_TCK)
game=""
other=""
finish() {
  [[ -n "$game" ]] && { kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; }
  [[ -n "$other" ]] && { kill "$other" 2>/dev/null || true; }
}
trap finish EXIT

# Another program to hold the keyboard, beside the game's window.
xmessage -geometry 300x80+20+980 "another program" 2>/dev/null &
other=$!
other_window=$(timeout 30 xdotool search --sync --onlyvisible --name '^xmessage$' | head -n 1) || true
[[ -n "$other_window" ]] || { echo "frame_pacing: xmessage showed no window" >&2; exit 1; }

# cpu_seconds PID -> the processor time the process has taken, in seconds
cpu_seconds() {
  [[ -n "$1" ]] || { echo null; return; }
  awk -v ticks="$ticks" '{ printf "%.3f\n", ($14 + $15) / ticks }' "/proc/$1/stat"
}
last_frame() { tail -n 1 "$log" 2>/dev/null | cut -d' ' -f1; }
now() { date +%s.%N; }
# pixel_is X Y "R G B": the screen shows that colour there
pixel_is() {
  local shot="$out/pacing-screen.png"
  import -window root -define png:compression-level=1 "$shot"
  [[ "$(convert "$shot" -crop "1x1+$1+$2" +repage -alpha off \
        -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]' info:)" == "$3" ]]
}
in_game() { pixel_is 100 30 "255 0 0"; }
in_options() { pixel_is 100 100 "0 0 255"; }
click() {
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.1
  xdotool mouseup 1 mousemove 5 1075
}
# until_shown WHAT CHECK COMMAND...: COMMAND (a click, a key), then a second
# to show it, until CHECK holds; five tries
until_shown() {
  local what="$1" check="$2"
  shift 2
  for _ in 1 2 3 4 5; do
    "$@"
    sleep 1
    "$check" && return 0
  done
  echo "frame_pacing: $what did not show" >&2
  exit 1
}
not_in_game() { ! in_game; }

# measure PACE SCREEN UNFOCUSED: SECONDS of frames on the screen showing now
measure() {
  local pace="$1" screen="$2" unfocused="$3" first last start end cpu0 cpu1 x0 x1
  [[ "$unfocused" == yes ]] && xdotool windowfocus --sync "$other_window"
  # A moment for the pace to follow the focus.
  sleep 0.5
  first=$(last_frame) cpu0=$(cpu_seconds "$game") x0=$(cpu_seconds "$xserver") start=$(now)
  sleep "$seconds"
  last=$(last_frame) cpu1=$(cpu_seconds "$game") x1=$(cpu_seconds "$xserver") end=$(now)
  [[ "$unfocused" == yes ]] && xdotool windowfocus --sync "$window"
  local gaps
  gaps=$(awk -v first="$first" -v last="$last" '$1 > first && $1 <= last {
           if (previous != "") printf "%s%.4f", (n++ ? ", " : ""), ($2 - previous) / 1e6; previous = $2 }
           $1 == first { previous = $2 }' "$log")
  awk -v round="$round" -v pace="$pace" -v screen="$screen" -v s="$start" -v e="$end" -v c0="$cpu0" -v c1="$cpu1" \
      -v x0="$x0" -v x1="$x1" -v f0="$first" -v f1="$last" -v gaps="$gaps" 'BEGIN {
        xs = (x0 == "null") ? "null" : sprintf("%.3f", x1 - x0)
        printf "{\"round\": %d, \"pace\": \"%s\", \"screen\": \"%s\", \"seconds\": %.3f, \"cpu_s\": %.3f, \"xserver_cpu_s\": %s, \"frames\": %d, \"gaps_ms\": [%s]}\n",
               round, pace, screen, e - s, c1 - c0, xs, f1 - f0, gaps }' >>"$out/pacing.jsonl"
  echo "  round $round, $pace, $screen: $((last - first)) frames" >&2
}

# play PACE UNFOCUSED [ARGUMENT...]: one game through the four screens
play() {
  local pace="$1" unfocused="$2"
  shift 2
  : >"$log"
  (
    cd "$work"
    exec env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
      ALSOFT_DRIVERS=null LP_NUM_THREADS=1 ZARKOVIA_FRAME_LOG="$log" \
      LD_LIBRARY_PATH="$(dirname "$library")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" LD_PRELOAD="$(basename "$library")" \
      "$exe" "$@"
  ) >"$out/pacing-game-$pace.log" 2>&1 &
  game=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^ZARKOVIA$' | head -n 1) || true
  [[ -n "$window" ]] || { echo "frame_pacing: no game window within 30 s" >&2; exit 1; }
  xdotool windowmove --sync "$window" 0 0
  xdotool windowfocus --sync "$window"
  sleep 2
  measure "$pace" menu "$unfocused"
  until_shown "the options screen" in_options click 1060 535
  measure "$pace" options "$unfocused"
  until_shown "the menu" not_in_options xdotool key Escape
  until_shown "the game screen" in_game click 890 540
  # Without the keyboard the game pauses itself: what is measured is that.
  measure "$pace" game "$unfocused"
  in_game && until_shown "the pause screen" not_in_game xdotool key p
  measure "$pace" pause "$unfocused"
  kill "$game"
  wait "$game" 2>/dev/null || true
  game=""
}
not_in_options() { ! in_options; }

for ((round = 1; round <= rounds; ++round)); do
  play none no
  play max-fps-60 no --max-fps 60
  play vsync no --vsync
  play unfocused yes
done
