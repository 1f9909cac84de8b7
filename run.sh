#!/usr/bin/env bash
# Installs what is missing, builds Release into build/ and runs Panel Writer, or Panel Scheduler
# with `./run.sh scheduler`; further arguments go to the program. A visible virtual sign plays on
# the first port that no sign holds, for as long as the program runs.
set -euo pipefail
cd "$(dirname "$0")"
program=PanelWriter
scheduler=()
if [[ ${1-} == scheduler ]]; then
  program=PanelScheduler
  scheduler=(--scheduler)
  shift
fi
./scripts/install-deps.sh
cmake --preset release >/dev/null
# One compile per core: the batched files are large, and more at once only crowd each other.
cmake --build --preset release -j "$(nproc)" --target programs
ln -sf build/compile_commands.json compile_commands.json
# Each program says in one line when there is no display to show it on.
exec ./scripts/with-virtual-sign.sh build/bin "$program" "${scheduler[@]}" -- "$@"
