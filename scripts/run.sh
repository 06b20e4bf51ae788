#!/usr/bin/env bash
# Builds the suite (release) and starts the main program. Until the Zurediroz window exists
# this runs kt350sim on the bundled example script and shows what it printed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKT_BUILD_TESTS=OFF
cmake --build "$BUILD" -j "$(nproc)"
"$BUILD/apps/kt350sim/kt350sim" examples/first-steps.ksim
