#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. Sourced by play.sh and
# test.sh; uses sudo when not run as root.
set -euo pipefail

BOTTLES_PACKAGES=(
  cmake ninja-build g++ pkg-config python3 openssl
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libssl-dev zlib1g-dev libpng-dev libcurl4-openssl-dev libcpp-httplib-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
  libwebkit2gtk-4.1-dev
  # The desktop web view's test runs on a virtual X display, and reads where its windows are
  # from the X server.
  xvfb libx11-dev
)

bottles_install_deps() {
  local missing=()
  for p in "${BOTTLES_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}
