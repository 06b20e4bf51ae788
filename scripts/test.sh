#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer in a build
# folder of its own and runs every test. When tests are labelled "threads", builds a second
# folder with ThreadSanitizer and runs those tests there too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD=${BUILD_DIR:-build-asan}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKT_SANITIZE=ON -DKT_BUILD_BENCH=OFF
cmake --build "$BUILD" -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" --timeout 600

if ctest --test-dir "$BUILD" -N -L '^threads$' | grep -q '^Total Tests: [1-9]'; then
    TSAN_BUILD=${TSAN_BUILD_DIR:-build-tsan}
    cmake -S . -B "$TSAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKT_TSAN=ON -DKT_BUILD_BENCH=OFF
    cmake --build "$TSAN_BUILD" -j "$(nproc)"
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
        ctest --test-dir "$TSAN_BUILD" --output-on-failure -j "$(nproc)" --timeout 600 -L '^threads$'
fi
