#!/usr/bin/env bash
# A short signctl session: make a message, dump it, encode it.
set -euo pipefail
signctl="$(dirname "$0")/../build/bin/signctl"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "\$ signctl make hello.msg \$'{3001}{1013}Hello\\n{3000}Café {5010}'"
"$signctl" make "$work/hello.msg" $'{3001}{1013}Hello\n{3000}Café {5010}'
echo '$ signctl dump hello.msg'
"$signctl" dump "$work/hello.msg"
echo '$ signctl encode hello.msg -o - | od -c'
"$signctl" encode "$work/hello.msg" -o - | od -An -c
