#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-test/ and runs every test, after checking the C++ files' formatting and layering. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/check-format.sh
./scripts/check-layers.sh
cmake --preset test >/dev/null
# One compile per core: the batched files are large, and more at once only crowd each other.
cmake --build --preset test -j "$(nproc)"
ln -sf build-test/compile_commands.json compile_commands.json
ctest --preset test
