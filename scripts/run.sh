#!/usr/bin/env bash
# Builds the suite (release) and starts the main program, the Zurediroz emulator window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKT_BUILD_TESTS=OFF
cmake --build "$BUILD" -j "$(nproc)"
# started in the programs' folder, where the build writes the help folder: the default help
# path is the working directory
cd "$BUILD/bin"
exec ./zurediroz
