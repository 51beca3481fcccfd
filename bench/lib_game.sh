# shellcheck shell=bash
# What the benchmarks that play the game itself share (count_x_calls.sh,
# capture_frames.sh): the real `zarkovia` in a folder of its own under the
# results (the game's files as links, an empty capture folder, a HOME of its
# own, so that no player's files are read or written), its window, and a
# game started from the menu with real X input (xdotool, XTEST). DISPLAY
# names the display.

# bench_start_game BUILD OUT NAME [VARIABLE=VALUE...]: starts the game with
# those variables in OUT/NAME-game, its output in OUT/NAME-game.log; sets
# BENCH_GAME (its process) and BENCH_WORK (its folder). It is ended when the
# script exits.
bench_start_game()
{
  local build="$1" out="$2" name="$3"
  shift 3
  BENCH_WORK="$out/$name-game"
  rm -rf -- "$BENCH_WORK"
  mkdir -p "$BENCH_WORK"
  cp -rs -- "$(cd "$build/pristine/Resources" && pwd)" "$BENCH_WORK/Resources"
  rm -rf -- "$BENCH_WORK/Resources/Capture"
  mkdir -p "$BENCH_WORK/Resources/Capture" "$BENCH_WORK/home"
  (
    cd "$BENCH_WORK" || exit 1
    exec env HOME="$BENCH_WORK/home" XDG_CONFIG_HOME="$BENCH_WORK/home/.config" \
      XDG_DATA_HOME="$BENCH_WORK/home/.local/share" ALSOFT_DRIVERS=null LP_NUM_THREADS=1 "$@" "$build/zarkovia"
  ) >"$out/$name-game.log" 2>&1 &
  BENCH_GAME=$!
  trap bench_end_game EXIT
}

# bench_end_game: releases the keys in BENCH_HELD and ends the game
BENCH_HELD=()
bench_end_game()
{
  local key
  for key in "${BENCH_HELD[@]}"; do xdotool keyup "$key" 2>/dev/null || true; done
  kill "$BENCH_GAME" 2>/dev/null || true
  wait "$BENCH_GAME" 2>/dev/null || true
}

# bench_find_window: waits up to 60 s for the game's window and gives it the
# keyboard at (0, 0); sets BENCH_SIZE (WIDTHxHEIGHT) and BENCH_WIDTH
bench_find_window()
{
  local window
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^ZARKOVIA$' | head -n 1) || true
  [[ -n "$window" ]] || { echo "$(basename "$0"): no game window within 60 s" >&2; exit 1; }
  xdotool windowmove --sync "$window" 0 0
  xdotool windowfocus --sync "$window"
  BENCH_SIZE=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')
  BENCH_WIDTH=${BENCH_SIZE%x*}
}

# bench_scale V -> the 1920 x 1080 layout's coordinate V in window pixels
bench_scale() { awk -v v="$1" -v w="$BENCH_WIDTH" 'BEGIN { printf "%d", v * w / 1920 }'; }

# bench_in_game SHOT: takes a screenshot into SHOT; true when it shows the
# game screen's full red health bar (the menu has no red there)
bench_in_game()
{
  import -window root -define png:compression-level=1 "$1"
  [[ "$(convert "$1" -crop "1x1+$(bench_scale 100)+$(bench_scale 30)" +repage -alpha off \
        -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]' info:)" == "255 0 0" ]]
}

# bench_start_playing SHOTS: clicks the play button (up to five times, a
# second apart) until the game screen shows; screenshots go to SHOTS-N.png
bench_start_playing()
{
  local try
  sleep 1
  for try in 1 2 3 4 5; do
    xdotool mousemove "$(bench_scale 890)" "$(bench_scale 540)" mousedown 1
    sleep 0.1
    xdotool mouseup 1 mousemove 5 "$(bench_scale 1075)"
    sleep 1
    bench_in_game "$1-$try.png" && return 0
  done
  echo "$(basename "$0"): the play button did not start a game" >&2
  exit 1
}
