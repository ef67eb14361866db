#!/usr/bin/env bash
# Builds the test tree (AddressSanitizer + UndefinedBehaviorSanitizer, -O1) in build-test/
# and runs every test. Extra arguments go to ctest (for example -R Pack).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTZ_SANITIZE=ON -DTZ_BUILD_BENCH=OFF
cmake --build build-test -j "${JOBS:-$(nproc)}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TZ=UTC
cd build-test
ctest --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 300 "$@"
