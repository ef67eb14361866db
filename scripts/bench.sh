#!/usr/bin/env bash
# Builds the RelWithDebInfo tree and runs every benchmark program in build/bin.
# Each benchmark is warmed up and repeated three times, and the median, mean and spread are
# shown, so that a ratio is read from medians of one run. Extra arguments go to each program
# after these (for example --benchmark_filter=Pack, or --benchmark_repetitions=1).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "${JOBS:-$(nproc)}"
for b in build/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  (cd build && "../$b" --benchmark_min_warmup_time=0.2 --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true "$@")
done
