#!/usr/bin/env bash
# Configures and builds into build/ (or BUILD_DIR): everything (the game, its
# tools, tests and benchmarks), or only the TARGETs named and what they need.
#
#   scripts/build.sh [BUILD_DIR [TARGET...]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
