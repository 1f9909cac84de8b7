#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while.
# usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 600)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
./scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_load_message fuzz_load_settings fuzz_load_store

targets=${FUZZ_TARGETS:-fuzz_load_message fuzz_load_settings fuzz_load_store}
for target in $targets; do
  corpus=fuzz-out/$target/corpus
  mkdir -p "$corpus" "fuzz-out/$target/crashes"
  case $target in
    fuzz_load_message) cp -n tests/data/*.msg "$corpus"/ 2>/dev/null || true ;;
    fuzz_load_settings) cp -n tests/data/*.ini "$corpus"/ 2>/dev/null || true ;;
    fuzz_load_store) cp -n tests/data/group_*.dat "$corpus"/ 2>/dev/null || true ;;
  esac
  echo "== $target for ${seconds}s"
  "build-fuzz/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="fuzz-out/$target/crashes/" "$corpus" 2>&1 | tail -n 12
done
