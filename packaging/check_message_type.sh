#!/usr/bin/env bash
# Checks the message file type in a MIME database of its own, as a desktop reads it: a file that starts
# with "VXM48" is a message whatever its name, and the name *.msg alone also makes one.
# Usage: check_message_type.sh PANEL_SIGN_XML
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$1" "$work/mime/packages/"
XDG_DATA_DIRS="$work" update-mime-database "$work/mime"
printf 'VXM48\x01\x00\x00\x00' >"$work/hello.msg"
printf 'VXM48\x01\x00\x00\x00' >"$work/message"
printf '\x89PNG\r\n\x1a\n' >"$work/picture.png"
failed=0
expect() {
  local got
  got=$(XDG_DATA_HOME="$work" XDG_DATA_DIRS="$work" mimetype --brief "$work/$1")
  if [ "$got" != "$2" ]; then
    echo "$1: $got, expected $2" >&2
    failed=1
  fi
}
expect hello.msg application/x-panel-sign-message
expect message application/x-panel-sign-message
expect picture.png image/png
exit $failed
