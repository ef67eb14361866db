#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in build-fuzz/ and runs each for the
# given number of seconds (default 60), one after the other. Prints each target's
# executions per second and what it found; exits non-zero when any target found something.
# Corpora grow in build-fuzz/corpus/<target>, seeded from tests/fuzz/corpus/<target>/ when
# the tree has seeds for it; findings land in build-fuzz/findings/.
# Each target runs in a scratch folder of its own (removed afterwards), so the files a
# target writes stay out of the checkout; every path it is given is absolute, so a target
# that changes its working folder still finds its corpus and writes its findings.
# Further arguments go to every target (for example -max_len=65536). JOBS sets the build's
# parallel jobs (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
seconds="${1:-60}"
shift || true
case "$seconds" in
  '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [seconds] [libFuzzer options...]" >&2; exit 2 ;;
esac

build="$root/build-fuzz"
cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"

mkdir -p "$build/corpus" "$build/findings" "$build/logs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TZ=UTC

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tz-fuzz.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

found=0
summary=()
for bin in "$build"/bin/fuzz_*; do
  [ -x "$bin" ] || continue
  name="$(basename "$bin")"
  corpus="$build/corpus/$name"
  log="$build/logs/$name.log"
  mkdir -p "$corpus"
  seeds="$root/tests/fuzz/corpus/$name"
  if [ -d "$seeds" ]; then
    cp -R "$seeds/." "$corpus/"
  fi
  work="$scratch/$name"
  mkdir -p "$work"
  echo "== $name (${seconds}s)"
  status=0
  # A single input that runs 10 s or asks for 1 GiB at once counts as a finding.
  (cd "$work" && TMPDIR="$work" "$bin" "$corpus" -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=1024 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$name-" "$@") >"$log" 2>&1 || status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)"
  artifacts="$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log")"
  if [ "$status" -ne 0 ] || [ -n "$artifacts" ]; then
    found=1
    result="FINDING (exit $status) ${artifacts:-see $log}"
    grep -m 3 -E '^==[0-9]+==ERROR|^SUMMARY|runtime error|ALARM|out-of-memory|No such file' "$log" || true
  else
    result="nothing found"
  fi
  line="$(printf '%-36s %10s runs %8s exec/s  %s' "$name" "${runs:-?}" "${rate:-?}" "$result")"
  echo "$line"
  summary+=("$line")
done

echo
echo "== summary (${seconds}s per target; logs in build-fuzz/logs)"
printf '%s\n' "${summary[@]}"
exit "$found"
