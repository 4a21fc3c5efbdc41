#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, seeded with the
# test fixtures; fails on any crash, leak, hang or oversized allocation.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-120}
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$build/corpus-$name"
  mkdir -p "$corpus"
  seeds="tests/data/fuzz/${name#fuzz_}"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  echo "fuzzing $name for $seconds s"
  "$target" "$corpus" -artifact_prefix="$build/$name-" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=256 -print_final_stats=1 2>&1 | tail -n 12
done
