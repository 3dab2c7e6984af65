#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
#   ./run.sh              opens the game in a window
#   ./run.sh --headless   runs the same loop with no window (a few seconds)
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build/release}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DCARPARK_BUILD_TESTS=OFF -DCARPARK_BUILD_BENCH=OFF > /dev/null
cmake --build "$BUILD_DIR" --target carpark -j"$(nproc)"
if [[ " $* " == *" --headless "* ]]; then
  export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
fi
exec "$BUILD_DIR/app/carpark" "$@"
