#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build folder and runs each for a bounded
# time. Usage: tools/run-fuzz.sh [seconds per fuzzer, default 20]
# Environment: BOTTLES_FUZZ_BUILD (build folder, default build-fuzz), BOTTLES_FUZZ_JOBS.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-20}
build=${BOTTLES_FUZZ_BUILD:-$root/build-fuzz}
jobs=${BOTTLES_FUZZ_JOBS:-$(nproc)}
fuzzers=(fuzz_base64 fuzz_inflate fuzz_to_object)
corpora=(base64 inflate to_object)

for tool in clang clang++; do
  command -v "$tool" >/dev/null || { echo "run-fuzz: $tool is not installed" >&2; exit 2; }
done

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBOTTLES_FUZZ=ON -DBOTTLES_DESKTOP=OFF -DBOTTLES_TESTS=OFF -DBOTTLES_BENCH=OFF >/dev/null
cmake --build "$build" --target "${fuzzers[@]}" -j "$jobs"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for i in "${!fuzzers[@]}"; do
  name=${fuzzers[$i]}
  corpus="$work/${corpora[$i]}"
  mkdir -p "$corpus"
  cp "$root/fuzz/corpus/${corpora[$i]}/"* "$corpus/" 2>/dev/null || true
  echo "run-fuzz: $name for ${seconds}s"
  if ! (cd "$work" && "$build/fuzz/$name" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 "$corpus" >"$work/$name.log" 2>&1); then
    echo "run-fuzz: $name FAILED" >&2
    tail -n 60 "$work/$name.log" >&2
    # Keep what reproduces it next to the build.
    cp "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* "$build/" 2>/dev/null || true
    failed=$((failed + 1))
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$work/$name.log" | tail -n 2 || true
  fi
done

passed=$(( ${#fuzzers[@]} - failed ))
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
