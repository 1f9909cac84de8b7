#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while.
# usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 600)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
./scripts/install-deps.sh
cmake --preset fuzz >/dev/null
# The fuzz build preset names its targets: only they and what they link are built.
cmake --build --preset fuzz

targets=${FUZZ_TARGETS:-fuzz_load_message fuzz_load_settings fuzz_load_com_ports fuzz_load_phone_list fuzz_load_store fuzz_metafile}
for target in $targets; do
  corpus=fuzz-out/$target/corpus
  mkdir -p "$corpus" "fuzz-out/$target/crashes"
  case $target in
    fuzz_load_message) cp -n tests/data/*.msg "$corpus"/ 2>/dev/null || true ;;
    fuzz_load_settings) cp -n tests/data/setup*.ini tests/data/short_setup.ini "$corpus"/ 2>/dev/null || true ;;
    fuzz_load_com_ports) cp -n tests/data/comports*.ini "$corpus"/ 2>/dev/null || true ;;
    fuzz_load_phone_list) cp -n tests/data/phone*.dat "$corpus"/ 2>/dev/null || true ;;
    # The first byte picks the decoder: even for EMF, odd for WMF.
    fuzz_metafile)
      for f in tests/data/pictures/*.emf; do { printf '\x00'; cat "$f"; } > "$corpus/$(basename "$f")"; done
      for f in tests/data/pictures/*.wmf; do { printf '\x01'; cat "$f"; } > "$corpus/$(basename "$f")"; done ;;
    fuzz_load_store) cp -n tests/data/group_*.dat "$corpus"/ 2>/dev/null || true ;;
  esac
  # libwmf leaks on some damaged files (the program decodes them in a child process that
  # ends at once), and some damaged files take libwmf many seconds.
  extra=()
  leaks=1
  if [ "$target" = fuzz_metafile ]; then extra=(-timeout=60); leaks=0; fi
  echo "== $target for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=$leaks QT_QPA_PLATFORM=offscreen "build-fuzz/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 "${extra[@]}" \
    -artifact_prefix="fuzz-out/$target/crashes/" "$corpus" 2>&1 | tail -n 12
done
