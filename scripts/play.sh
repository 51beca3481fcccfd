#!/usr/bin/env bash
# Sets everything up, builds the game and its Resources/ (nothing else: the
# tests and benchmarks wait for scripts/test.sh), and starts it; arguments go
# to the game (zarkovia --help lists them).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build" zarkovia
cd "$root/build"
if [ -z "${DISPLAY:-}" ]; then
  echo "No display found (DISPLAY is not set): starting ZARKOVIA on a virtual 1920x1080 display." >&2
  exec xvfb-run -a -s "-screen 0 1920x1080x24" ./zarkovia "$@"
fi
exec ./zarkovia "$@"
