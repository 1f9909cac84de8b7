#!/usr/bin/env bash
# Installs what is missing, builds Release into build/ and runs Panel Writer, or Panel Scheduler
# with `./run.sh scheduler`; further arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
program=PanelWriter
if [[ ${1-} == scheduler ]]; then
  program=PanelScheduler
  shift
fi
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
ln -sf build/compile_commands.json compile_commands.json
# Each program says in one line when there is no display to show it on.
exec "./build/bin/$program" "$@"
