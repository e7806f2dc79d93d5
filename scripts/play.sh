#!/usr/bin/env bash
# Builds the game (installing what it needs) and plays it in a window.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
bottles_install_deps
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target bottles -j"$(nproc)"
exec "$root/build/app/bottles" "$@"
