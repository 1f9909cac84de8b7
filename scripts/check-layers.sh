#!/usr/bin/env bash
# Fails when an include runs upward, or sideways from one program into another: each folder names what it may include.
set -euo pipefail
cd "$(dirname "$0")/.."

cores="model protocol preview"
declare -A allowed=(
  [model]="model"
  [protocol]="model protocol"
  [preview]="$cores"
  [ui]="$cores ui"
  [writer/engine]="$cores writer/engine"
  [writer/decoders]="$cores writer/engine writer/decoders"
  [writer/shell]="$cores ui writer"
  [scheduler/store]="model scheduler/store"
  [scheduler/transmit]="model protocol scheduler/store scheduler/transmit"
  [scheduler/forms]="$cores ui scheduler"
  [tools/virtualsign]="$cores ui tools/virtualsign"
  # signctl is the command line over both programs' Qt-free cores, never over their windows.
  [tools/signctl]="$cores ui writer/engine writer/decoders scheduler/store scheduler/transmit tools/signctl"
  [tools/generators]="$cores ui writer/engine tools/generators"
  [tools/bitmaps]="model tools/bitmaps"
)

status=0
for folder in "${!allowed[@]}"; do
  [[ -d $folder ]] || continue
  while IFS=: read -r file line include; do
    target=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$include")
    [[ -f $target ]] || continue  # a system or generated header
    ok=0
    for prefix in ${allowed[$folder]}; do
      [[ $target == "$prefix"/* ]] && ok=1
    done
    if ((!ok)); then
      echo "$file:$line: $folder may not include $target"
      status=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' '^#include "' "$folder")
done
exit $status
