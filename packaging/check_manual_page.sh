#!/usr/bin/env bash
# Checks that signctl's manual page lists its commands as --help prints them, one to a line, where man would
# otherwise fill them into one paragraph.
# Usage: check_manual_page.sh SIGNCTL_1_GZ SIGNCTL
set -euo pipefail
page=$(zcat "$1")
failed=0
while IFS= read -r usage; do
  if ! grep -qxF "\\&$usage" <<<"$page"; then
    echo "not a line of its own in $1: $usage" >&2
    failed=1
  fi
done < <("$2" --help | grep '^  signctl ')
exit $failed
