#!/usr/bin/env bash
# Makes the README's screenshots: builds into build/ (or $BUILD_DIR), then plays
# through every screen with the end-to-end scenario docs_screenshots, which
# saves a 960 x 540 JPEG of each screen into docs/screenshots/. Needs what
# scripts/setup.sh installs (Xvfb, xdotool, ImageMagick). Look at the pictures
# before committing them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh" "$build"
mkdir -p "$root/docs/screenshots"
ZARKOVIA_EXE="$build/zarkovia" \
ZARKOVIA_RESOURCES="$build/pristine/Resources" \
ZARKOVIA_SEND_CLOSE="$build/tests/e2e/zarkovia_send_close" \
ZARKOVIA_ARTEFACTS="$build/tests/e2e/artefacts" \
ZARKOVIA_SCREENSHOT_DIR="$root/docs/screenshots" \
    bash "$root/tests/e2e/scenarios/docs_screenshots.sh"
ls -l "$root/docs/screenshots"
