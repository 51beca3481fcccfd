#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: the unit tests under a
# virtual display, then the end-to-end tests, each of which starts its own.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$build"
cd "$build"
status=0
# -noreset: the server must not reset between two test processes, or one that
# connects during the reset finds no display.
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest --output-on-failure -j"$(nproc)" -L unit || status=1
ctest --output-on-failure -j"$(nproc)" -L e2e || status=1
exit $status
