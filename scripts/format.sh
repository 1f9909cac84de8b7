#!/usr/bin/env bash
# Formats the repository's C++ files with clang-format-14, the files check-format.sh checks. Nothing else is
# formatted: clang-format reads any file as C++, and run over README.md or a script it garbles the text.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 -i
