#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when missing.
set -euo pipefail
packages=(build-essential cmake pkg-config liballegro4-dev libx11-dev libfreetype-dev libdumb1-dev
  libgtest-dev libbenchmark-dev fonts-dejavu-core fonts-liberation2 xvfb xdotool x11-apps imagemagick clang)
[ "${1:-}" = "--play" ] && packages=(build-essential cmake pkg-config liballegro4-dev libx11-dev libfreetype-dev
  libdumb1-dev libgtest-dev fonts-liberation2)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
