#!/usr/bin/env bash
# Fails when an include runs upward, or sideways from one program into another: each folder names what it may include.
set -euo pipefail
cd "$(dirname "$0")/.."

cores="model protocol preview plan"
declare -A allowed=(
  [model]="model"
  # The week plan reads a clock time of the protocol as a step of the week.
  [plan]="protocol plan"
  [protocol]="model protocol"
  [preview]="$cores"
  [ui]="$cores ui"
  [writer/engine]="$cores writer/engine"
  [writer/decoders]="$cores writer/engine writer/decoders"
  [writer/shell]="$cores ui writer"
  [scheduler/store]="model scheduler/store"
  [scheduler/transmit]="model protocol plan scheduler/store scheduler/transmit"
  [scheduler/fleet]="$cores ui scheduler/store scheduler/transmit scheduler/fleet"
  # The transmission history is Panel Scheduler's, read by its windows and by signctl.
  [history]="model protocol plan scheduler/store scheduler/transmit history"
  [scheduler/forms]="$cores ui scheduler history"
  [tools/virtualsign]="$cores ui tools/virtualsign"
  # signctl is the command line over both programs' Qt-free cores, never over their windows.
  [tools/signctl]="$cores ui writer/engine writer/decoders scheduler/store scheduler/transmit scheduler/fleet history tools/signctl"
  # demo_fleet writes a fleet through the scheduler's Qt-free store.
  [tools/generators]="$cores ui writer/engine scheduler/store tools/generators"
  [tools/bitmaps]="model tools/bitmaps"
)

status=0
for folder in "${!allowed[@]}"; do
  [[ -d $folder ]] || continue
  while IFS=: read -r file line include; do
    target=${include#*\"}
    target=${target%%\"*}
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
