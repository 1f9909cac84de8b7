#!/usr/bin/env bash
# Installs what is missing, builds Release into build/ and runs the main program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
ln -sf build/compile_commands.json compile_commands.json
# PanelWriter itself says in one line when there is no display to show it on.
exec ./build/bin/PanelWriter "$@"
