#!/usr/bin/env bash
# Builds the RelWithDebInfo tree and runs every benchmark program in build/bin.
# Extra arguments go to each program (for example --benchmark_filter=Pack).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "${JOBS:-$(nproc)}"
for b in build/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  (cd build && "../$b" "$@")
done
