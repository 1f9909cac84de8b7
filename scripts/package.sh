#!/usr/bin/env bash
# Builds the Debian package in one step: installs what is missing, builds Release into build/ and packs
# build/panel-sign_VERSION_ARCH.deb with cpack. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
# What the package holds: the programs with their pictures, the manual pages and the completion,
# compiled one file per core.
cmake --build --preset release -j "$(nproc)" --target programs manual_pages signctl_completion
rm -f build/panel-sign_*.deb
cpack --config build/CPackConfig.cmake -B build -G DEB >&2
ls build/panel-sign_*.deb
