#!/usr/bin/env bash
# Installs every Debian 12 package the game, its tools and its tests need,
# and the packages named as arguments (scripts/package.sh names its own).
# Only missing packages are installed, so a second run is quick.
set -euo pipefail

packages=(
  # build
  cmake g++ make pkg-config
  libsfml-dev libspdlog-dev libfmt-dev libgtest-dev libbenchmark-dev libx11-dev libxfixes-dev
  # the screen captures: libjpeg-turbo encodes them, OpenGL gives the frame back
  libjpeg62-turbo-dev libgl-dev
  # fonts the build copies into Resources/fonts
  fonts-oldstandard fonts-comfortaa
  # virtual display, real input, pictures and sound for the end-to-end tests
  xvfb xauth xdotool x11-utils x11-xkb-utils imagemagick sox python3
  # validators the packaging tests run
  desktop-file-utils appstream man-db
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
